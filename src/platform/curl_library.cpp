/*
 * Fills a CurlLibrary with libcurl's functions, looked up by name in the library that
 * TOVI_CURL_LIBRARY names. The binds are chained with &&, so the first name that cannot be bound
 * ends the chain and the whole set counts as failed. A pointer added to the struct needs its own
 * bind in this chain.
 */
#include "platform/curl_library.h"

#include "platform/shared_library.h"

namespace tovi {

const CurlLibrary* curlLibrary() {
    return boundFunctions<CurlLibrary>(TOVI_CURL_LIBRARY, [](SharedLibrary& library,
                                                             CurlLibrary& f) {
        // The member types come from curl.h through decltype, but the string alone decides which
        // function a pointer gets. Name and member must therefore be kept in step by hand.
        return library.bind("curl_global_init", f.global_init) &&
               library.bind("curl_easy_init", f.easy_init) &&
               library.bind("curl_easy_cleanup", f.easy_cleanup) &&
               library.bind("curl_easy_setopt", f.easy_setopt) &&
               library.bind("curl_easy_getinfo", f.easy_getinfo) &&
               library.bind("curl_easy_perform", f.easy_perform) &&
               library.bind("curl_easy_strerror", f.easy_strerror) &&
               library.bind("curl_free", f.free) && library.bind("curl_url", f.url) &&
               library.bind("curl_url_cleanup", f.url_cleanup) &&
               library.bind("curl_url_get", f.url_get) && library.bind("curl_url_set", f.url_set) &&
               library.bind("curl_multi_init", f.multi_init) &&
               library.bind("curl_multi_cleanup", f.multi_cleanup) &&
               library.bind("curl_multi_add_handle", f.multi_add_handle) &&
               library.bind("curl_multi_remove_handle", f.multi_remove_handle) &&
               library.bind("curl_multi_perform", f.multi_perform) &&
               library.bind("curl_multi_poll", f.multi_poll) &&
               library.bind("curl_multi_info_read", f.multi_info_read) &&
               library.bind("curl_multi_wakeup", f.multi_wakeup);
    });
}

}  // namespace tovi
