// Checks of the window's resources that the compiler does not see: the skin's style sheet and
// the resource file of the toolbar images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tovi {
namespace {

const std::filesystem::path kData = std::filesystem::path(TOVI_SOURCE_DIR) / "data";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string trimmed(std::string s) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

struct Rule {
    std::string selectors;
    std::vector<std::string> declarations;
};

// The style sheet's rules, comments removed. A brace out of place ends the reading with a
// failure, as Qt would drop the whole sheet.
std::vector<Rule> readRules(const std::string& sheet) {
    std::string text;
    for (std::size_t pos = 0; pos < sheet.size();) {
        if (sheet.compare(pos, 2, "/*") == 0) {
            const std::size_t end = sheet.find("*/", pos + 2);
            EXPECT_NE(end, std::string::npos) << "unclosed comment";
            if (end == std::string::npos) return {};
            pos = end + 2;
        } else {
            text += sheet[pos++];
        }
    }
    std::vector<Rule> rules;
    for (std::size_t pos = 0;;) {
        const std::size_t open = text.find('{', pos);
        if (open == std::string::npos) {
            EXPECT_EQ(trimmed(text.substr(pos)), "") << "text after the last rule";
            break;
        }
        const std::size_t close = text.find('}', open);
        EXPECT_NE(close, std::string::npos) << "unclosed rule";
        if (close == std::string::npos) break;
        Rule rule{trimmed(text.substr(pos, open - pos)), {}};
        EXPECT_EQ(rule.selectors.find('}'), std::string::npos) << "stray brace";
        const std::string body = text.substr(open + 1, close - open - 1);
        EXPECT_EQ(body.find('{'), std::string::npos) << "nested brace in " << rule.selectors;
        std::stringstream declarations(body);
        for (std::string d; std::getline(declarations, d, ';');) {
            d = trimmed(d);
            if (!d.empty()) rule.declarations.push_back(d);
        }
        rules.push_back(rule);
        pos = close + 1;
    }
    return rules;
}

TEST(Skin, ParsesAndLeavesTheResultBoxesToTheProgram) {
    const std::string sheet = readFile(kData / "skin" / "china.she");
    ASSERT_FALSE(sheet.empty());
    const auto rules = readRules(sheet);
    EXPECT_GT(rules.size(), 20u);
    // A rule on a result box's or the article list's own class replaces the palette the program
    // gives it; sub-controls such as QListWidget::item are harmless.
    const std::regex boxClass(R"((QPlainTextEdit|QTextEdit|QListWidget|QListView)(?!::)\b)");
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.selectors);
        EXPECT_FALSE(rule.selectors.empty());
        std::stringstream selectors(rule.selectors);
        for (std::string s; std::getline(selectors, s, ',');) {
            s = trimmed(s);
            const bool subControl = std::regex_search(s, std::regex(R"(^\w+::)"));
            if (!subControl) {
                EXPECT_FALSE(std::regex_search(s, boxClass)) << s;
            }
        }
        for (const std::string& d : rule.declarations) {
            const std::size_t colon = d.find(':');
            ASSERT_NE(colon, std::string::npos) << d;
            const std::string property = trimmed(d.substr(0, colon));
            EXPECT_TRUE(std::regex_match(property, std::regex("[a-z-]+"))) << d;
            // The program sets its fonts; a font here would override them.
            EXPECT_NE(property.rfind("font", 0), 0u) << d;
        }
    }
}

TEST(Icons, ResourceFileListsEveryImageAndEachExists) {
    const std::string qrc = readFile(kData / "icons" / "icons.qrc");
    ASSERT_NE(qrc.find("prefix=\"/icons\""), std::string::npos);
    std::set<std::string> listed;
    const std::regex file("<file>([^<]+)</file>");
    for (std::sregex_iterator it(qrc.begin(), qrc.end(), file), end; it != end; ++it) {
        listed.insert((*it)[1].str());
    }
    std::set<std::string> present;
    for (const auto& entry : std::filesystem::directory_iterator(kData / "icons")) {
        if (entry.path().extension() == ".svg") present.insert(entry.path().filename().string());
    }
    EXPECT_EQ(listed, present);
    for (const char* name :
         {"naming", "chart", "score", "characters", "articles", "about", "help"}) {
        const std::string svg = readFile(kData / "icons" / (std::string(name) + ".svg"));
        EXPECT_NE(svg.find("width=\"24\" height=\"24\" viewBox=\"0 0 24 24\""), std::string::npos)
            << name;
    }
    for (const std::string& name : present) {
        const std::string svg = readFile(kData / "icons" / name);
        EXPECT_NE(svg.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos) << name;
        EXPECT_NE(svg.rfind("</svg>"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace tovi
