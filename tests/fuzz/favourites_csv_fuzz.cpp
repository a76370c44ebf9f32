// Favourites CSV round trip: whatever a file holds, the favourites read from it, written out
// and read again are the same favourites, nothing skipped the second time, and writing them
// again gives the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "favourites/favourites_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tovi::FavouritesCsv first = tovi::readFavouritesCsv(bytes);
    if (!first.error.empty()) return 0;
    if (first.favourites.size() != first.lines.size()) std::abort();
    const std::string written = tovi::favouritesToCsv(first.favourites);
    const tovi::FavouritesCsv second = tovi::readFavouritesCsv(written);
    if (!second.error.empty() || !second.skipped.empty() ||
        second.favourites.size() != first.favourites.size())
        std::abort();
    for (std::size_t i = 0; i < first.favourites.size(); ++i) {
        if (!second.favourites[i].sameContent(first.favourites[i])) std::abort();
    }
    if (tovi::favouritesToCsv(second.favourites) != written) std::abort();
    return 0;
}
