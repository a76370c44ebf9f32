/*
 * Checks how a version is cut out of a downloaded text, when it counts as an update, and how the
 * two steps behave over a real request. The first three tests pass plain strings to the parsing
 * and comparing functions. The others run fetchRemoteVersion against a local HTTP server rooted at
 * the scratch folder: serve() puts the version file there, and useServer() writes the server's
 * address into installation.ini, which has to happen before a fetch can succeed.
 */
#include "updater/version_check.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "support/http_test_server.h"
#include "updater_test_support.h"

namespace tovi {
namespace {

// The value comes back raw, spaces and line breaks included. The word may stand anywhere: in
// "a=b\r\nVersion=3" it follows the first equal sign, so the value is "b\r\nVersion".
TEST(RemoteVersionFromBody, TakesTheTextBetweenTheFirstTwoEqualSigns) {
    const struct {
        std::string body;
        std::string value;
    } cases[] = {
        {"Version=1.3", "1.3"},
        {"Version=1.2\r\n", "1.2\r\n"},
        {"version=2.0", "2.0"},
        {"VERSION=2.0", "2.0"},
        {"Version=2.0=beta", "2.0"},
        {"Version 2.0", ""},
        {"", ""},
        {"Vers=1.0", ""},
        {"a=b\r\nVersion=3", "b\r\nVersion"},
        {"Version=", ""},
        {"xxVersionyy=  1.4 build 7\nmore", "  1.4 build 7\nmore"},
        {gbk("版本Version=") + gbk("二〇"), gbk("二〇")},
    };
    for (const auto& c : cases) EXPECT_EQ(remoteVersionFromBody(c.body), c.value) << c.body;
}

TEST(RemoteVersionFromBody, AGbkTrailByteNeverStartsTheWord) {
    // 0x81 0x56 is one GBK character whose trail byte is 'V'.
    EXPECT_EQ(remoteVersionFromBody("\x81Version=1"), "");
    EXPECT_EQ(remoteVersionFromBody("\x81\x81Version=1"), "1");
    // The literal is split because \x81A would be read as one hex escape. 0x81 pairs with 'A',
    // which leaves the V free to start the word.
    EXPECT_EQ(remoteVersionFromBody("\x81"
                                    "AVersion=1"),
              "1");
}

// An update is due when the remote text orders after the installed one. "1.10" against "1.9" is
// decided at the third byte, '1' before '9', so 1.10 counts as older.
TEST(IsUpdateDue, ComparesTextsByteByByte) {
    const struct {
        std::string installed;
        std::string remote;
        bool due;
    } cases[] = {
        {"1.2", "1.3", true},
        {"1.3", "1.3", false},
        {"1.9", "1.10", false},
        {"1.10", "1.9", true},
        {"2009.9.1", "2009.10.1", false},
        {"1.2", "1.2\r\n", true},
        {"1.2\r\n", "1.2\r\n", false},
        {"", "1.0", true},
        {"", "", false},
        {"1.0", "", false},
        {"1.3", "1.2", false},
        {"a", "B", false},
        {"B", "a", true},
        {"1", "\xB0\xE6", true},  // unsigned bytes: 0xB0 orders after '1'
        {"\xB0\xE6", "1", false},
        {"20240101", "20240102", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isUpdateDue(c.installed, c.remote), c.due) << c.installed << " / " << c.remote;
    }
}

class FetchRemoteVersion : public testing::TempFolderTest {
  protected:
    void serve(const std::string& body) {
        fs::create_directories(scratch + "/Tovisoft/Kelvo/ruvex");
        testing::writeBytes(scratch + "/Tovisoft/Kelvo/ruvex/Kelvo_vfto.txt", body);
    }
    // A failed ASSERT here leaves only this helper; the calling test runs on.
    void useServer(const std::string& address) {
        ASSERT_TRUE(
            writeIniValue(path("installation.ini"), "installation", "update_server", address));
    }
};

TEST_F(FetchRemoteVersion, ReadsTheValueFromTheServer) {
    testing_http::HttpTestServer server(scratch);
    serve("Version=1.3");
    useServer(server.address());
    EXPECT_EQ(fetchRemoteVersion(dir), "1.3");
    EXPECT_TRUE(server.requested("/Tovisoft/Kelvo/ruvex/Kelvo_vfto.txt"));
    // Replacing the file under the running server shows that each fetch asks again, and that GBK
    // bytes arrive unconverted.
    serve("Version=" + gbk("二〇二六版"));
    EXPECT_EQ(fetchRemoteVersion(dir), gbk("二〇二六版"));
}

// A value that cannot be a version is no version: nothing of it is ever stored or shown.
TEST_F(FetchRemoteVersion, IgnoresValuesThatAreNoVersion) {
    testing_http::HttpTestServer server(scratch);
    useServer(server.address());
    // The NUL case needs its explicit length of 11, or the string would end at "Version=1". The
    // 2000 x's follow a well-formed 1.3, so there the size of the whole body decides.
    for (const std::string& body :
         {std::string("Version=1.3\r\nnext line"), std::string("Version=1.3\x1b]0;x\x07"),
          std::string("Version=1\0"
                      "3",
                      11),
          "Version=" + std::string(65, '9'), "Version=1.3=" + std::string(2000, 'x'),
          std::string("Version=\x81")}) {
        serve(body);
        // The bodies hold control bytes, so the message gives the size, which differs for each of
        // them.
        EXPECT_EQ(fetchRemoteVersion(dir), "") << body.size();
    }
}

// What an editor saves: a byte-order mark before, a line break of any kind after.
TEST_F(FetchRemoteVersion, ReadsTheVersionWithAnyLineEndAndByteOrderMark) {
    testing_http::HttpTestServer server(scratch);
    useServer(server.address());
    // Taken as GBK, the mark's last byte 0xBF would pair with the 'V' and hide the word, so it
    // must go before the search.
    for (const std::string& body :
         {std::string("Version=1.3\r\n"), std::string("Version=1.3\n"),
          std::string("Version=1.3\r"), std::string("\xEF\xBB\xBFVersion=1.3"),
          std::string("\xEF\xBB\xBFVersion=1.3\r\n"), std::string("Version= 1.3 \r\n")}) {
        serve(body);
        EXPECT_EQ(fetchRemoteVersion(dir), "1.3") << body;
    }
}

TEST_F(FetchRemoteVersion, EmptyWhenNothingUsableComesBack) {
    EXPECT_EQ(fetchRemoteVersion(dir), "") << "no installation.ini";
    testing_http::HttpTestServer server(scratch);
    useServer(server.address());
    EXPECT_EQ(fetchRemoteVersion(dir), "") << "404";
    serve("Version 2.0");
    EXPECT_EQ(fetchRemoteVersion(dir), "") << "no '='";
    // A port that was just in use and then released gives an address where nothing listens.
    int closedPort = 0;
    {
        testing_http::HttpTestServer gone(scratch);
        closedPort = gone.port();
    }
    useServer("http://127.0.0.1:" + std::to_string(closedPort));
    EXPECT_EQ(fetchRemoteVersion(dir), "") << "server down";
}

}  // namespace
}  // namespace tovi
