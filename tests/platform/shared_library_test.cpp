#include "platform/shared_library.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/icu_calendar_library.h"
#include "platform/icu_character_library.h"
#include "platform/opencc_library.h"
#include "platform/sodium_library.h"
#include "platform/sqlcipher_library.h"
#include "platform/zip_library.h"
#include "support/cli_runner.h"

namespace tovi {
namespace {

TEST(SharedLibrary, MissingLibraryAndMissingFunctionAreReported) {
    SharedLibrary missing("libtovi-no-such-library.so.1");
    EXPECT_FALSE(missing.loaded());
    EXPECT_NE(missing.problem().find("libtovi-no-such-library.so.1"), std::string::npos);
    double (*cosine)(double) = &std::cos;
    EXPECT_FALSE(missing.bind("cos", cosine));
    EXPECT_EQ(cosine, nullptr);

    SharedLibrary math("libm.so.6");
    ASSERT_TRUE(math.loaded()) << math.problem();
    ASSERT_TRUE(math.bind("cos", cosine));
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(math.problem().empty());
    void (*nothing)() = nullptr;
    EXPECT_FALSE(math.bind("tovi_no_such_function", nothing));
    EXPECT_EQ(math.problem(), "missing function tovi_no_such_function");
}

// Every function of every library loaded on first use is found under the name it is looked up
// by (a misspelt name or a wrong library name would leave its feature silently missing).
TEST(SharedLibrary, EveryLibraryLoadedOnFirstUseIsComplete) {
    EXPECT_NE(sqlcipherLibrary(), nullptr);
    EXPECT_NE(sodiumLibrary(), nullptr);
    EXPECT_NE(zipLibrary(), nullptr);
    EXPECT_NE(openccLibrary(), nullptr);
    EXPECT_NE(icuCalendarLibrary(), nullptr);
    EXPECT_NE(icuCharacterLibrary().charType, nullptr);
}

// The libraries a process loaded, as the dynamic loader reports them.
std::string loadedLibraries(const std::vector<std::string>& args, const std::string& folder) {
    ::setenv("LD_DEBUG", "files", 1);
    const auto result = testing_cli::runCli(args, folder, folder);
    ::unsetenv("LD_DEBUG");
    return result.err;
}

// A chart needs none of them, so the command starts without loading them; a command that uses
// the store loads its engine when it needs it.
TEST(SharedLibrary, ChartStartsWithoutTheLibrariesLoadedOnFirstUse) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tovi-shared-library-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string chart = loadedLibraries({"chart", "2002-08-08", "0"}, folder);
    EXPECT_NE(chart.find("libm.so"), std::string::npos) << chart;
    for (const char* lazy : {"libsqlcipher", "libsodium", "libzip", "libopencc", "libicui18n",
                             "libicuuc", "liberfa"}) {
        EXPECT_EQ(chart.find(lazy), std::string::npos) << lazy << " loaded by a chart";
    }
    // A name is checked to be Chinese through ranges written at build time; ICU's character
    // properties only quote an argument in a message.
    const std::string check = loadedLibraries({"check", "王", "小明"}, folder);
    EXPECT_EQ(check.find("libicuuc"), std::string::npos) << check;
    const std::string bad = loadedLibraries({"check", "王", "x"}, folder);
    EXPECT_NE(bad.find("libicuuc"), std::string::npos) << bad;
    // A name's characters are simplified through a table written at build time.
    const std::string score = loadedLibraries({"score", "張", "偉", "2000-01-01", "5"}, folder);
    EXPECT_EQ(score.find("libopencc"), std::string::npos) << score;
    const std::string init = loadedLibraries({"store", "init", folder.string()}, folder);
    EXPECT_NE(init.find("libsqlcipher"), std::string::npos) << init;
    EXPECT_NE(init.find("libsodium"), std::string::npos) << init;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tovi
