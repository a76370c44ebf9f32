/*
 * Looks up a built-in text by binary search, which relies on files() being sorted by name in the
 * same byte order.
 */
#include "platform/embedded_data.h"

#include <algorithm>

namespace tovi::embedded {

std::string_view find(std::string_view name) {
    const auto& all = files();
    auto it = std::lower_bound(all.begin(), all.end(), name,
                               [](const File& f, std::string_view n) { return f.name < n; });
    return it != all.end() && it->name == name ? it->gbk : std::string_view();
}

}  // namespace tovi::embedded
