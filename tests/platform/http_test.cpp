#include "platform/http.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/http_test_server.h"

namespace tovi {
namespace {

class HttpGet : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tovi-http-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::ofstream(root_ + "/news.txt", std::ios::binary)
            << std::string("line 1\r\n\xB0\xE6\0", 11);
        std::ofstream(root_ + "/empty.txt", std::ios::binary);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::string root_;
};

TEST_F(HttpGet, GivesTheWholeBodyOrNothing) {
    testing_http::HttpTestServer server(root_);
    EXPECT_EQ(httpGet(server.address() + "/news.txt"), std::string("line 1\r\n\xB0\xE6\0", 11));
    EXPECT_EQ(httpGet(server.address() + "/empty.txt"), std::string());
    EXPECT_EQ(httpGet(server.address() + "/missing.txt"), std::nullopt) << "404";
    EXPECT_EQ(httpGet("file://" + root_ + "/news.txt"), std::nullopt) << "http and https only";
    EXPECT_EQ(httpGet("not an address"), std::nullopt);
}

// Redirects are followed only to the same host and port, at most five times; a body longer than
// the limit is not taken.
TEST_F(HttpGet, RedirectsAndSizeAreBounded) {
    testing_http::HttpTestServer server(root_);
    testing_http::HttpTestServer other(root_);
    const std::string port = std::to_string(server.port());
    server.redirect("/same", "/news.txt");
    server.redirect("/absolute", server.address() + "/news.txt");
    server.redirect("/other-port", other.address() + "/news.txt");
    server.redirect("/other-host", "http://localhost:" + port + "/news.txt");
    server.redirect("/file", "file://" + root_ + "/news.txt");
    for (int i = 0; i < 6; ++i) {
        server.redirect("/hop" + std::to_string(i), "/hop" + std::to_string(i + 1));
    }
    server.redirect("/hop6", "/news.txt");
    const std::string news("line 1\r\n\xB0\xE6\0", 11);
    EXPECT_EQ(httpGet(server.address() + "/same"), news);
    EXPECT_EQ(httpGet(server.address() + "/absolute"), news);
    EXPECT_EQ(httpGet(server.address() + "/hop2"), news) << "five redirects";
    EXPECT_EQ(httpGet(server.address() + "/hop0"), std::nullopt) << "seven redirects";
    EXPECT_EQ(httpGet(server.address() + "/other-port"), std::nullopt);
    EXPECT_EQ(httpGet(server.address() + "/other-host"), std::nullopt);
    EXPECT_EQ(httpGet(server.address() + "/file"), std::nullopt);
    EXPECT_TRUE(other.requests().empty()) << "never asked";

    EXPECT_EQ(httpGet(server.address() + "/news.txt", 11), news) << "exactly the limit";
    EXPECT_EQ(httpGet(server.address() + "/news.txt", 10), std::nullopt) << "one byte more";
}

TEST_F(HttpGet, NothingWhenTheServerIsDown) {
    int port = 0;
    {
        testing_http::HttpTestServer gone(root_);
        port = gone.port();
    }
    EXPECT_EQ(httpGet("http://127.0.0.1:" + std::to_string(port) + "/news.txt"), std::nullopt);
}

}  // namespace
}  // namespace tovi
