/*
 * Builds the Chinese sentences that explain a finding, in GBK, by joining converted UTF-8 literals
 * with the characters, readings and words passed in. Every builder goes through lit, whose
 * process-wide cache is the only state that changes after start and is guarded by a mutex.
 * soundText first turns the unwanted word's category into a phrase and then picks the sentence by
 * the reason for the match.
 */
#include "namecheck/check_texts.h"

#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "characters/pinyin.h"
#include "platform/gbk.h"

namespace tovi::namecheck {
namespace {

// The kind of word a category stands for, as the explanation names it.
std::string categoryWords(const std::string& category) {
    static const std::vector<std::pair<std::string, std::string>> words = [] {
        std::vector<std::pair<std::string, std::string>> w;
        const char* table[][2] = {
            {"色情", "涉及色情的词"}, {"低俗", "粗俗的词"}, {"疾病", "说疾病的词"},
            {"死亡", "说死亡的词"},   {"辱骂", "骂人的话"}, {"动物", "骂人用的动物"},
            {"调侃", "取笑人的说法"}, {"厕所", "厕所用语"}, {"贬义", "贬义的说法"}};
        for (const auto& row : table) w.emplace_back(gbk(row[0]), gbk(row[1]));
        return w;
    }();
    for (const auto& [name, text] : words) {
        if (name == category) return text;
    }
    // A category without a row is shown under its own name, so a new one in the data still gives a
    // complete sentence.
    return category;
}

}  // namespace

const std::string& lit(const char* utf8Literal) {
    static std::mutex mutex;
    // Keyed by the pointer, not the characters, so callers must pass literals or other static
    // text: a reused buffer would get the first text stored for its address. Equal literals at two
    // addresses merely take two entries.
    static std::unordered_map<const char*, std::string> cache;
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(utf8Literal);
    if (it == cache.end()) it = cache.emplace(utf8Literal, gbk(utf8Literal)).first;
    // The reference stays valid after the lock is released, because unordered_map does not move
    // its elements on a rehash and nothing is erased.
    return it->second;
}

std::string quoted(std::string_view gbkText) {
    return lit("「") + std::string(gbkText) + lit("」");
}

std::string soundText(SoundWhy why, bool blocks, std::string_view run, const UnwantedWord& w) {
    const std::string kind = lit("（") + categoryWords(w.category) + lit("）");
    switch (why) {
        // Only this reason reads `blocks`; every other reason has one fixed ending.
        case SoundWhy::Same:
            return quoted(run) + lit("读作 ") + w.reading + lit("，与") + quoted(w.word) +
                   lit("同音") + kind + (blocks ? lit("，容易被取笑") : lit("，可能被取笑"));
        case SoundWhy::OtherTones:
            return quoted(run) + lit("与") + quoted(w.word) + lit("只差声调") + kind +
                   lit("，可能被取笑");
        case SoundWhy::NearSounds:
            return quoted(run) + lit("在 z/zh、n/l、f/h、an/ang 等音不分的口音里像") +
                   quoted(w.word) + kind + lit("，可能被取笑");
        case SoundWhy::Pun:
            return lit("姓和名连读，") + quoted(run) + lit("听起来像") + quoted(w.word) + kind +
                   lit("，可能被取笑");
        case SoundWhy::OtherReading:
            return quoted(run) + lit("换一个读音时像") + quoted(w.word) + kind +
                   lit("，别人可能这样读");
    }
    return {};
}

std::string unwantedCharText(std::string_view ch) {
    return lit("名字里的") + quoted(ch) + lit("字不宜用于人名");
}

std::string ordinaryWordText(std::string_view text) {
    return quoted(text) + lit("是词典里的常用词语或名称，别人可能先想到它的词义");
}

std::string namesakeText(const Person& p) {
    const std::string who = p.name + lit("（") + p.who + lit("）");
    switch (p.kind) {
        case PersonKind::Notorious:
            return lit("与反面人物同名：") + who + lit("，容易被人取笑或联想");
        case PersonKind::Fictional:
            return lit("与知名的文学、传说人物同名：") + who;
        // Leaves the switch for the general wording below, which a value outside the enum would
        // also get.
        case PersonKind::Famous:
            break;
    }
    return lit("与名人同名：") + who;
}

std::string readingsText(std::string_view ch) {
    std::string all;
    // Readings count from 1 and at most four are listed; the separator goes before each one but
    // the first, so three readings give two separators.
    for (int k = 1; k <= readingCount(ch) && k <= 4; ++k)
        all += (k > 1 ? lit("、") : std::string()) + pinyinOf(ch, k);
    return quoted(ch) + lit("有几个读音（") + all + lit("），本程序按 ") + pinyinOf(ch, 1) +
           lit(" 读，请确认家人想要的读音");
}

std::string sameTonesText(std::string_view run, int tone) {
    // Indexed by the tone itself, so slot 0 is a filler and `tone` must be 1 to 4; checkName makes
    // sure of that before it calls.
    static const char* kToneNames[] = {"", "一", "二", "三", "四"};
    return quoted(run) + lit("三个字都读第") + lit(kToneNames[tone]) + lit("声，读起来缺少起伏");
}

std::string outsideStandardText(std::string_view ch) {
    return quoted(ch) + lit("不在《通用规范汉字表》内，户籍、银行、学校等系统可能无法录入");
}

std::string levelThreeText(std::string_view ch) {
    return quoted(ch) + lit("是《通用规范汉字表》的三级字，一些系统的字库可能没有它");
}

std::string outsideGb2312Text(std::string_view ch) {
    return quoted(ch) + lit("不在 GB2312 字符集内，一些较老的系统打不出这个字");
}

std::string passportUmlautText(std::string_view passport) {
    return lit("护照上 ü 写作 YU：") + std::string(passport);
}

std::string tooLongText(int maxChars) {
    return lit("姓名超过") + std::to_string(maxChars) +
           lit("个字，本程序读不了这么长的名字，未作名字体检");
}

}  // namespace tovi::namecheck
