// The news fetch against a real local HTTP server and a real record store.
#include <gtest/gtest.h>

#include "platform/ini.h"
#include "platform/installation.h"
#include "services/news_feed.h"
#include "services/news_ticker.h"
#include "store/store_test_support.h"
#include "support/http_test_server.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_http::HttpTestServer;
using testing_text::g;

class NewsFetchTest : public testing::TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ASSERT_EQ(testing::runCli({"store", "init", dir}, scratch, scratch).exitCode, 0);
        server = std::make_unique<HttpTestServer>(scratch);
        ASSERT_GT(server->port(), 0);
        setServer(server->address());
        std::filesystem::create_directories(scratch + "/Tovisoft/Kelvo");
    }
    void setServer(const std::string& address) {
        ASSERT_TRUE(writeIniValue(path(kInstallationFileName), kInstallationSection,
                                  kUpdateServerKey, address));
    }
    void publish(const std::string& body) {
        testing::writeBytes(scratch + "/Tovisoft/Kelvo/New.txt", body);
    }
    FetchedNews fetch() { return fetchNews(newsFeedUrl(dir), dir); }

    std::unique_ptr<HttpTestServer> server;
};

TEST_F(NewsFetchTest, FeedAndCounterComeBack) {
    publish(g("第一条|>http://a\r\n第二条|>http://b\r\n"));
    EXPECT_EQ(newsFeedUrl(dir), server->address() + "/Tovisoft/Kelvo/New.txt");
    const FetchedNews fetched = fetch();
    EXPECT_TRUE(fetched.usable);
    EXPECT_EQ(fetched.lines,
              (std::vector<std::string>{g("第一条|>http://a"), g("第二条|>http://b")}));
    EXPECT_TRUE(fetched.storeOpened);
    EXPECT_EQ(fetched.storedLine, 1);
    EXPECT_TRUE(server->requested("/Tovisoft/Kelvo/New.txt"));
}

TEST_F(NewsFetchTest, NothingUsableWithoutAFeed) {
    // No file on the server (404).
    EXPECT_FALSE(fetch().usable);
    // An empty body, and one without the separator.
    publish("");
    EXPECT_FALSE(fetch().usable);
    publish(g("没有链接的新闻\r\n"));
    EXPECT_FALSE(fetch().usable);
    // No server configured: no request at all.
    const auto requests = server->requests().size();
    setServer("");
    EXPECT_EQ(newsFeedUrl(dir), "");
    EXPECT_FALSE(fetch().usable);
    EXPECT_EQ(server->requests().size(), requests);
}

TEST_F(NewsFetchTest, ServerThatIsDownGivesNoFeed) {
    publish("a|>http://a");
    const std::string address = server->address();
    server.reset();
    setServer(address);
    EXPECT_FALSE(fetch().usable);
}

// A feed is at most 1 MiB: a larger body is no feed at all; of a feed with more than 2,000
// lines the first 2,000 are kept.
TEST_F(NewsFetchTest, OversizedFeedsAreRefusedOrCut) {
    std::string body;
    for (int i = 1; body.size() <= kMaxNewsFeedBytes; ++i) {
        body += g("新闻第") + std::to_string(i) + g("条|>http://example.com/news/") +
                std::to_string(i) + "\r\n";
    }
    // Beyond the limit: the first lines show, the one the limit cut through goes.
    publish(body);
    const FetchedNews first = fetch();
    ASSERT_TRUE(first.usable);
    ASSERT_EQ(first.lines.size(), kMaxNewsLines);
    EXPECT_EQ(first.lines.front(), g("新闻第1条|>http://example.com/news/1"));
    EXPECT_EQ(first.lines.back(), g("新闻第2000条|>http://example.com/news/2000"));

    std::string lines;
    for (int i = 1; i <= 5000; ++i) lines += "n" + std::to_string(i) + "|>http://a\r\n";
    ASSERT_LT(lines.size(), kMaxNewsFeedBytes);
    publish(lines);
    const FetchedNews fetched = fetch();
    ASSERT_TRUE(fetched.usable);
    ASSERT_EQ(fetched.lines.size(), 2000u);
    EXPECT_EQ(fetched.lines.back(), "n2000|>http://a");

    // A million empty lines and one item: the first megabyte holds no item.
    std::string empty;
    for (int i = 0; i < 1000000; ++i) empty += "\r\n";
    publish(empty + "a|>http://a");
    EXPECT_FALSE(fetch().usable);
}

// What an editor saves: a byte-order mark before the first line is no part of it.
TEST_F(NewsFetchTest, AByteOrderMarkIsSkipped) {
    publish("\xEF\xBB\xBF" + g("新闻|>http://a") + "\r\n" + g("二|>http://b"));
    const FetchedNews fetched = fetch();
    ASSERT_TRUE(fetched.usable);
    ASSERT_EQ(fetched.lines.size(), 2u);
    EXPECT_EQ(fetched.lines[0], g("新闻|>http://a"));
}

TEST_F(NewsFetchTest, StoreMissingAtTheReadIsReported) {
    publish("a|>http://a");
    std::filesystem::remove(path("DllLogin.edb"));
    const FetchedNews fetched = fetch();
    EXPECT_TRUE(fetched.usable);
    EXPECT_FALSE(fetched.storeOpened);
}

}  // namespace
}  // namespace tovi
