#include "app/main_title.h"

#include "platform/gbk.h"
#include "updater/version_store.h"

namespace tovi {

std::string mainTitle(const std::string& directory) {
    static const std::string stem = gbk("Tovi宝宝取名系统-电脑取名软件 ");
    return stem + readInstalledVersion(directory).version;
}

}  // namespace tovi
