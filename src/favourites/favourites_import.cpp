/*
 * Takes an import through checking, reading, parsing, opening the store and adding, where a failed
 * step leaves through `refuse` with `imported` still false. The store is opened only once parsing
 * has succeeded, so an unusable CSV or an early cancel never creates or migrates it. Parsing ends
 * at 100 thousandths and adding fills the rest.
 */
#include "favourites/favourites_import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace tovi {

FavouritesImportResult importFavouritesFile(const std::string& csvPath,
                                            const std::string& storePath,
                                            const std::function<bool(int)>& progress) {
    FavouritesImportResult result;
    const auto refuse = [&](std::string why) {
        result.message = "没有导入任何名字：" + why;
        return result;
    };
    const auto goOn = [&](int permille) { return !progress || progress(permille); };
    // The size is looked at before a byte is read: a file far above the limit is never loaded.
    struct stat st {};
    // stat follows links, so a link to a regular file passes, while a folder or pipe is refused
    // before reading.
    if (::stat(csvPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return refuse("打不开文件 " + csvPath);
    if (std::uint64_t(st.st_size) > kFavouritesCsvMaxBytes)
        return refuse("文件太大（超过" + std::to_string(kFavouritesCsvMaxBytes / (1024 * 1024)) +
                      " MB），收藏夹的导出文件没有这么大");
    const auto bytes = readWholeFile(csvPath);
    if (!bytes) return refuse("打不开文件 " + csvPath);
    if (!goOn(50)) return refuse("导入已取消");
    result.read = readFavouritesCsv(*bytes);
    if (!result.read.error.empty()) return refuse(result.read.error);
    if (!goOn(100)) return refuse("导入已取消");

    FavouritesStore store;
    const FavouritesOpening opening = store.open(storePath);
    if (!store.isWritable()) {
        return refuse(opening.message.empty() ? favouritesProblemText(sql::kReadOnly)
                                              : opening.message);
    }
    const std::size_t total = result.read.favourites.size();
    // With 1024 entries, the call at 256 reports 100 + 900 * 256 / 1024 = 325. An empty list still
    // gets one call after the commit, hence the divisor of 1.
    const bool saved = store.addAll(
        result.read.favourites, &result.outcomes,
        [&](std::size_t done) { return goOn(100 + int(900 * done / (total ? total : 1))); });
    if (!saved) {
        // addAll may have recorded outcomes before it failed, for entries that were never
        // committed.
        result.outcomes.clear();
        return refuse(store.problem());
    }
    result.imported = true;
    result.message = importSummary(result.read, result.outcomes);
    return result;
}

}  // namespace tovi
