#pragma once
// The HTTP client: one GET that gives the whole body, or nothing. Shared by the updater's version
// check and release fetch and by the main program's news ticker; safe to call from any thread.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/curl_library.h"

namespace tovi {

// Largest body httpGet takes unless told otherwise.
inline constexpr std::size_t kDefaultBodyLimit = 64 * 1024;

// The body of `url` (http or https) as raw bytes. nullopt when the server cannot be reached, the
// request times out (20 s to connect, 60 s in all), the status is not a success (4xx, 5xx), the
// address uses another scheme, a redirect leaves the rules of RedirectGuard, or the body is
// longer than `maxBytes` (the transfer stops there; nothing more is read into memory).
std::optional<std::string> httpGet(const std::string& url,
                                   std::size_t maxBytes = kDefaultBodyLimit);

// httpGet for a body whose start is of use alone: a body longer than `maxBytes` gives its first
// `maxBytes` bytes, and `cutShort` says so (the transfer stops there).
std::optional<std::string> httpGetStart(const std::string& url, std::size_t maxBytes,
                                        bool* cutShort);

// Redirects a transfer may follow: to the host (and port) it started on, over the same scheme
// or from http to https, never from https to http. A Location that breaks the rule stops the
// transfer before it is followed.
struct RedirectGuard {
    std::string scheme;  // of the first address, lower case
    std::string host;    // host and port of the first address
    bool refused = false;
    CURL* easy = nullptr;  // the transfer it watches
};

// What every transfer of the program shares: web addresses only (http and https), at most
// `maxRedirects` redirects within `guard`'s rules (`guard` is set from `url` and must outlive
// the transfer), an error status (4xx, 5xx) as a failure, and no signals (transfers run on
// worker threads). The header callback belongs to the guard.
void setWebTransferOptions(CURL* easy, const std::string& url, long maxRedirects,
                           RedirectGuard& guard);

// Loads and initialises libcurl once per process; called by every user of libcurl before its
// first handle, because curl_global_init itself is not thread-safe. False when the library
// cannot be loaded: the transfer then fails as one that cannot reach its server.
bool initialiseCurl();

// The library's functions, once initialiseCurl() has returned true.
const CurlLibrary& curlCalls();

}  // namespace tovi
