// Checks of the user guide's pages and its help-file project: every page is compiled into the
// help file and listed in its contents, and every link, anchor and screenshot name holds.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "texts/guide_pages.h"

namespace tovi {
namespace {

using guide::guideDir;
using guide::pageNames;
using guide::readFile;

// The lines of the project's [FILES] section.
std::set<std::string> projectFiles() {
    std::istringstream in(readFile(guideDir() / "guide.hhp"));
    std::set<std::string> files;
    bool inFiles = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            inFiles = line == "[FILES]";
        } else if (inFiles) {
            files.insert(line);
        }
    }
    return files;
}

std::vector<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        found.push_back((*it)[1].str());
    }
    return found;
}

// The ids of every page.
std::map<std::string, std::set<std::string>> pageIds() {
    std::map<std::string, std::set<std::string>> ids;
    for (const std::string& page : pageNames()) {
        const auto found =
            matches(readFile(guideDir() / page), std::regex(R"re(\sid="([^"]+)")re"));
        ids[page] = std::set<std::string>(found.begin(), found.end());
    }
    return ids;
}

// Checks a link "page.html#anchor" (or "#anchor" within `from`) against the pages.
void expectLinkHolds(const std::map<std::string, std::set<std::string>>& ids,
                     const std::string& from, const std::string& link) {
    const std::size_t hash = link.find('#');
    const std::string page = hash == 0 ? from : link.substr(0, hash);
    const auto it = ids.find(page);
    ASSERT_NE(it, ids.end()) << from << " links to a missing page: " << link;
    if (hash != std::string::npos) {
        EXPECT_TRUE(it->second.count(link.substr(hash + 1)))
            << from << " links to a missing anchor: " << link;
    }
}

TEST(Guide, EveryPageIsInTheHelpFileAndItsContents) {
    const auto pages = pageNames();
    ASSERT_GE(pages.size(), 10u);
    const auto files = projectFiles();
    const std::string contents = readFile(guideDir() / "guide.hhc");
    for (const std::string& page : pages) {
        EXPECT_TRUE(files.count("guide/" + page)) << page << " is not in guide.hhp";
        EXPECT_NE(contents.find("value=\"guide/" + page + "\""), std::string::npos)
            << page << " is not in guide.hhc";
    }
    EXPECT_TRUE(files.count("guide/style.css"));
    // Everything the project lists under guide/ is there.
    for (const std::string& file : files) {
        if (file.rfind("guide/", 0) == 0) {
            EXPECT_TRUE(std::filesystem::exists(guideDir() / file.substr(6))) << file;
        }
    }
}

TEST(Guide, LinksAndAnchorsHold) {
    const auto ids = pageIds();
    const std::regex href(R"re(href="([^"]+)")re");
    for (const std::string& page : pageNames()) {
        for (const std::string& link : matches(readFile(guideDir() / page), href)) {
            if (link.rfind("http", 0) == 0 || link == "style.css") continue;
            expectLinkHolds(ids, page, link);
        }
    }
    const std::regex local(R"re(name="Local" value="guide/([^"]+)")re");
    for (const char* index : {"guide.hhc", "guide.hhk"}) {
        const auto links = matches(readFile(guideDir() / index), local);
        EXPECT_FALSE(links.empty()) << index;
        for (const std::string& link : links) expectLinkHolds(ids, index, link);
    }
}

TEST(Guide, ShowsEveryScreenshotAndCompilesItIn) {
    const auto files = projectFiles();
    std::set<std::string> shown;
    const std::regex image(R"re(<img src="([^"]+)")re");
    for (const std::string& page : pageNames()) {
        for (const std::string& src : matches(readFile(guideDir() / page), image)) {
            ASSERT_EQ(src.rfind("../screenshots/", 0), 0u) << page << ": " << src;
            const std::string name = src.substr(3);
            EXPECT_TRUE(files.count(name)) << name << " is not in guide.hhp";
            shown.insert(name);
        }
    }
    for (const char* shot : {"naming", "chart", "score", "characters", "articles", "about"}) {
        EXPECT_TRUE(shown.count(std::string("screenshots/") + shot + ".png")) << shot;
    }
}

}  // namespace
}  // namespace tovi
