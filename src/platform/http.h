#pragma once
// The HTTP client: one GET that gives the whole body, or nothing. Shared by the updater's version
// check and signature fetch and by the main program's news ticker; safe to call from any thread.
#include <curl/curl.h>

#include <optional>
#include <string>

namespace tovi {

// The body of `url` (http or https) as raw bytes. nullopt when the server cannot be reached, the
// request times out (20 s to connect, 60 s in all), the status is not a success (4xx, 5xx), or
// the address uses another scheme. Redirects are followed (at most 5, http and https only).
std::optional<std::string> httpGet(const std::string& url);

// What every transfer of the program shares: web addresses only (http and https, after a
// redirect too), at most `maxRedirects` redirects, an error status (4xx, 5xx) as a failure, and
// no signals (transfers run on worker threads).
void setWebTransferOptions(CURL* easy, long maxRedirects);

// Initialises libcurl once per process; called by every user of libcurl before its first
// handle, because curl_global_init itself is not thread-safe.
void initialiseCurl();

}  // namespace tovi
