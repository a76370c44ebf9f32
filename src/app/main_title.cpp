#include "app/main_title.h"

#include "platform/gbk.h"
#include "updater/version_store.h"

namespace tovi {

const std::string& mainTitleStem() {
    static const std::string stem = gbk("Tovi宝宝取名系统-电脑取名软件 ");
    return stem;
}

std::string mainTitle(const std::string& directory) {
    return mainTitleStem() + readInstalledVersion(directory).version;
}

}  // namespace tovi
