#include "platform/http.h"

#include <curl/curl.h>

#include <memory>
#include <string_view>

namespace tovi {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curlCalls().url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return result;
}

// Scheme and host:port (default port filled in) of `url`, resolved against `base` when given.
bool schemeAndHost(const char* base, const std::string& url, std::string& scheme,
                   std::string& host) {
    Url handle(curlCalls().url());
    if (!handle) return false;
    if (base && curlCalls().url_set(handle.get(), CURLUPART_URL, base, 0) != CURLUE_OK)
        return false;
    if (curlCalls().url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    char* part = nullptr;
    if (curlCalls().url_get(handle.get(), CURLUPART_SCHEME, &part, 0) != CURLUE_OK) return false;
    scheme = lowered(part);
    curlCalls().free(part);
    if (curlCalls().url_get(handle.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK) return false;
    host = lowered(part);
    curlCalls().free(part);
    if (curlCalls().url_get(handle.get(), CURLUPART_PORT, &part, CURLU_DEFAULT_PORT) != CURLUE_OK) {
        return false;
    }
    host += ":" + std::string(part);
    curlCalls().free(part);
    return true;
}

// Whether a redirect from `guard`'s first address to `scheme` and `host` may be followed.
bool allowed(const RedirectGuard& guard, const std::string& scheme, const std::string& host) {
    if (host != guard.host) return false;
    if (scheme == guard.scheme) return true;
    return guard.scheme == "http" && scheme == "https";
}

// Looks at every header line; the Location of a redirect that breaks the guard's rule ends the
// transfer before libcurl follows it (a count other than the line's length is an error).
size_t checkHeader(char* data, size_t size, size_t count, void* context) {
    const size_t total = size * count;
    auto* guard = static_cast<RedirectGuard*>(context);
    std::string_view line(data, total);
    constexpr std::string_view kLocation = "location:";
    if (line.size() < kLocation.size() || lowered(line.substr(0, kLocation.size())) != kLocation) {
        return total;
    }
    long status = 0;
    curlCalls().easy_getinfo(guard->easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 300 || status >= 400) return total;
    line.remove_prefix(kLocation.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' ||
                             line.back() == '\t')) {
        line.remove_suffix(1);
    }
    char* current = nullptr;
    curlCalls().easy_getinfo(guard->easy, CURLINFO_EFFECTIVE_URL, &current);
    std::string scheme, host;
    if (!schemeAndHost(current, std::string(line), scheme, host) ||
        !allowed(*guard, scheme, host)) {
        guard->refused = true;
        return 0;
    }
    return total;
}

struct Body {
    std::string bytes;
    std::size_t limit = 0;
    bool tooLong = false;
    bool keepStart = false;  // a body beyond the limit keeps its first `limit` bytes
};

size_t appendToBody(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<Body*>(target);
    const size_t total = size * count;
    if (total > body->limit - body->bytes.size()) {
        body->tooLong = true;
        if (body->keepStart) body->bytes.append(data, body->limit - body->bytes.size());
        return 0;  // ends the transfer with a write error
    }
    body->bytes.append(data, total);
    return total;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curlCalls().easy_cleanup(handle); }
};

}  // namespace

bool initialiseCurl() {
    static const bool ready = [] {
        const CurlLibrary* library = curlLibrary();
        return library && library->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }();
    return ready;
}

const CurlLibrary& curlCalls() {
    return *curlLibrary();
}

void setWebTransferOptions(CURL* easy, const std::string& url, long maxRedirects,
                           RedirectGuard& guard) {
    guard.easy = easy;
    guard.refused = false;
    if (!schemeAndHost(nullptr, url, guard.scheme, guard.host)) guard.host.clear();
    // The first address is checked by the protocol list; redirects by the guard, and never to
    // http once the transfer started on https.
    curlCalls().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curlCalls().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                            guard.scheme == "https" ? "https" : "http,https");
    curlCalls().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curlCalls().easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
    curlCalls().easy_setopt(easy, CURLOPT_HEADERFUNCTION, checkHeader);
    curlCalls().easy_setopt(easy, CURLOPT_HEADERDATA, &guard);
    curlCalls().easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curlCalls().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
}

std::optional<std::string> httpGet(const std::string& url, std::size_t maxBytes) {
    return httpGetStart(url, maxBytes, nullptr);
}

std::optional<std::string> httpGetStart(const std::string& url, std::size_t maxBytes,
                                        bool* cutShort) {
    if (!initialiseCurl()) return std::nullopt;
    std::unique_ptr<CURL, EasyDeleter> curl(curlCalls().easy_init());
    if (!curl) return std::nullopt;
    Body body;
    body.limit = maxBytes;
    body.keepStart = cutShort != nullptr;
    RedirectGuard guard;
    CURL* h = curl.get();
    curlCalls().easy_setopt(h, CURLOPT_URL, url.c_str());
    setWebTransferOptions(h, url, 5, guard);
    curlCalls().easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, 20000L);
    curlCalls().easy_setopt(h, CURLOPT_TIMEOUT_MS, 60000L);
    // A length announced beyond the limit is refused before any of the body is read (unless the
    // start of the body is wanted).
    if (cutShort == nullptr)
        curlCalls().easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    curlCalls().easy_setopt(h, CURLOPT_WRITEFUNCTION, appendToBody);
    curlCalls().easy_setopt(h, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curlCalls().easy_perform(h);
    if (guard.refused) return std::nullopt;
    if (cutShort != nullptr && body.tooLong) {
        *cutShort = true;
        return std::move(body.bytes);
    }
    if (code != CURLE_OK || body.tooLong) return std::nullopt;
    if (cutShort != nullptr) *cutShort = false;
    return std::move(body.bytes);
}

}  // namespace tovi
