#include "content/articles.h"

#include <cstdio>

#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi {

const std::array<std::string, kArticleCount>& articleTitles() {
    static const std::array<std::string, kArticleCount> titles = {
        gbk("起名的艺术"),
        gbk("起名基础知识"),
        gbk("名贵起名法"),
        gbk("您孩子的名字秘密"),
        gbk("什么是姓名学"),
        gbk("多少人在用你的名字"),
        gbk("姓名与人生"),
        gbk("签个好名字自信一辈子"),
        gbk("柳眠川谈取名"),
        gbk("用神喜忌"),
        gbk("用典故来起名字吧"),
        gbk("阴阳五行"),
        gbk("姓名与性格"),
        gbk("姓名数看您人生恋爱运"),
        gbk("姓名可以看你后半生的事业与人际关系"),
        gbk("五格剖象法"),
        gbk("起名字百条注意事项"),
        gbk("起名字大忌讳不可不知"),
        gbk("年轻人还按辈分给孩子起名吗"),
        gbk("更名需改户口吗"),
        gbk("五行吉祥命名法"),
        gbk("改名后的效果"),
        gbk("宝宝起名字十大要素"),
        gbk("宝宝命名对父母的影响"),
        gbk("八字命理基础教程"),
        gbk("数理运势诱导"),
    };
    return titles;
}

std::array<std::string, kArticleCount> loadArticleTexts() {
    std::array<std::string, kArticleCount> texts;
    for (int i = 0; i < kArticleCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "texts/articles/%02d.txt", i);
        texts[std::size_t(i)] = std::string(embedded::find(name));
    }
    return texts;
}

}  // namespace tovi
