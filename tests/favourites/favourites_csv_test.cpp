/*
 * Checks the trip of favourites through CSV in both directions: writing entries as text, reading
 * text back, and importing a file into a store. Reading has two levels of failure: a bad record is
 * skipped with its line and reason, while a bad header, encoding, quote or size refuses the whole
 * file through its error. The favourites that were read go to the store in one call, which reports
 * for each whether it was added or updated. The file import joins these steps, reports progress
 * that can cancel it, and sums up the outcome in a message.
 */
#include <gtest/gtest.h>

#include "favourites/favourites_import.h"
#include "favourites/favourites_store.h"
#include "favourites_test_support.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using namespace favourites_testing;

const std::string kHeader = "姓,名,出生年,出生月,出生日,出生时,历法,分数,备注,爸爸,妈妈\n";
// The current format adds five columns for the birth input. The header decides how many fields
// each record must have, 11 or 16.
const std::string kFullHeader =
    "姓,名,出生年,出生月,出生日,出生时,历法,分数,备注,爸爸,妈妈,闰月,"
    "出生分,时辰不详,出生地经度,夏令时\n";

TEST_F(FavouritesStoreTest, CsvExportReadsBackAndImportsInOneTransaction) {
    std::vector<Favourite> list = {entry("子涵", 85), entry("浩然", 107)};
    list[0].note = g("带逗号,和\"引号\"\r\n还有换行");
    list[0].motherMark = true;
    list[1].lunar = true;
    list[1].fatherMark = true;
    const std::string csv = favouritesToCsv(list);
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF姓,名,出生年,出生月,出生日,出生时,历法,分数,备注,爸爸,妈妈,"
                        "闰月,出生分,时辰不详,出生地经度,夏令时\r\n",
                        0),
              0u);
    // Unset marks and birth choices go out as empty cells, and a score above 100 is kept as it is.
    EXPECT_NE(csv.find("王,浩然,2002,8,8,0,阴历,107,,是,,,,,,\r\n"), std::string::npos) << csv;
    const FavouritesCsv back = readFavouritesCsv(csv);
    ASSERT_EQ(back.error, "");
    ASSERT_EQ(back.favourites.size(), 2u);
    EXPECT_EQ(back.lines, (std::vector<int>{2, 4}));  // the first record spans two lines
    for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(back.favourites[i].sameContent(list[i]));
    // Without the byte-order mark and with LF line ends it reads the same.
    std::string plain = csv.substr(3);
    // This also strips the CR inside the quoted note, so the note no longer equals the original
    // and only the number of records is compared.
    for (std::size_t at; (at = plain.find("\r\n")) != std::string::npos;) plain.erase(at, 1);
    EXPECT_EQ(readFavouritesCsv(plain).favourites.size(), 2u);

    FavouritesStore store;
    store.open(path);
    // Same name and birth input as the first record but another score: the score is not part of
    // what identifies an entry, so the import updates this one instead of adding a second.
    store.add(entry("子涵", 10));
    std::vector<ImportOutcome> outcomes;
    ASSERT_TRUE(store.addAll(back.favourites, &outcomes));
    EXPECT_EQ(outcomes, (std::vector<ImportOutcome>{ImportOutcome::Updated, ImportOutcome::Added}));
    const auto all = store.all();
    ASSERT_EQ(all.size(), 2u);
    // The stored entry took the imported score, note and marks.
    EXPECT_TRUE(all[0].sameContent(list[0]));
}

// The whole birth input goes out and comes back; a file of the first format (no further birth
// choices) still imports.
TEST_F(FavouritesStoreTest, CsvCarriesTheWholeBirthInput) {
    std::vector<Favourite> list = {entry("子涵", 85), entry("浩然", 90), entry("嘉懿", 70)};
    // Lunar 2020 has a leap fourth month, so the year and month set below name a date that exists.
    list[0].lunar = list[0].leap = true;
    list[0].monthText = "4";
    list[0].yearText = "2020";
    list[0].minuteText = "30";
    list[0].longitudeText = "87.6";
    list[1].hourUnknown = true;
    list[1].summerTime = true;
    // A longitude may start with a minus sign, which in a note would mark a formula; it must still
    // read back unchanged.
    list[2].longitudeText = "-0.5";
    const std::string csv = favouritesToCsv(list);
    EXPECT_NE(csv.find("王,子涵,2020,4,8,0,阴历,85,,,,是,30,,87.6,\r\n"), std::string::npos) << csv;
    const FavouritesCsv back = readFavouritesCsv(csv);
    ASSERT_EQ(back.error, "");
    ASSERT_EQ(back.favourites.size(), 3u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_TRUE(back.favourites[i].sameEntry(list[i])) << i;
        // The text itself is compared too, so the figure must return digit for digit.
        EXPECT_EQ(back.favourites[i].longitudeText, list[i].longitudeText);
    }
    // The birth input belongs to an entry's identity: the same name with another date is another
    // entry.
    EXPECT_FALSE(back.favourites[0].sameEntry(entry("子涵", 85)));

    const FavouritesCsv first =
        readFavouritesCsv(kHeader + "王,子涵,2002,8,8,0,阳历,85,留着,是,\r\n");
    ASSERT_EQ(first.error, "");
    ASSERT_EQ(first.favourites.size(), 1u);
    // The record carries a note and a mark that the plain entry lacks, and sameEntry still holds,
    // because it looks at neither.
    EXPECT_TRUE(first.favourites[0].sameEntry(entry("子涵", 85)));
    EXPECT_EQ(first.favourites[0].note, g("留着"));
    EXPECT_TRUE(first.favourites[0].fatherMark);
}

// A cell a spreadsheet would run as a formula goes out behind an apostrophe and comes back as it
// was; a note that itself starts with an apostrophe keeps it.
TEST_F(FavouritesStoreTest, CsvCellsThatLookLikeFormulasAreNeutralised) {
    // Each pair is a note and its cell. Only the start of the note counts, so an equals sign
    // further in is left alone. A note that already reads '=1 gets a second apostrophe, since
    // reading takes one off before a formula sign; 'plain needs none, as no such sign follows its
    // apostrophe.
    const std::vector<std::pair<std::string, std::string>> notes = {
        {"=HYPERLINK(\"http://example.com\",\"点我\")",
         "\"'=HYPERLINK(\"\"http://example.com\"\",\"\"点我\"\")\""},
        {"+1", "'+1"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"'=1", "''=1"},
        {"'plain", "'plain"},
        {"好听=好记", "好听=好记"},
    };
    for (const auto& [note, cell] : notes) {
        SCOPED_TRACE(note);
        Favourite f = entry("子涵", 85);
        f.note = g(note.c_str());
        const std::string csv = favouritesToCsv({f});
        // The score before the cell and the empty mark after it pin down the whole cell, so a
        // stray quote or apostrophe would fail the match.
        EXPECT_NE(csv.find(",85," + cell + ",,"), std::string::npos) << csv;
        const FavouritesCsv back = readFavouritesCsv(csv);
        ASSERT_EQ(back.favourites.size(), 1u) << back.error;
        EXPECT_EQ(back.favourites[0].note, f.note);
    }
}

// What a spreadsheet on a Chinese system saves: GBK, with or without CR LF; a byte-order mark
// with bytes that are no UTF-8 after it is refused.
TEST_F(FavouritesStoreTest, CsvInGbkOrUtf8IsAccepted) {
    const std::string utf8 = kHeader + "王,子涵,2002,8,8,0,阳历,85,奶奶喜欢,是,\r\n";
    const std::string inGbk = gbk(utf8);
    // Makes sure that the GBK case really has different bytes; otherwise the loop would test UTF-8
    // twice.
    ASSERT_NE(inGbk, utf8);
    for (const std::string& file : {utf8, "\xEF\xBB\xBF" + utf8, inGbk}) {
        const FavouritesCsv read = readFavouritesCsv(file);
        ASSERT_EQ(read.error, "");
        ASSERT_EQ(read.favourites.size(), 1u);
        EXPECT_EQ(read.favourites[0].note, g("奶奶喜欢"));
    }
    // A byte-order mark commits the file to UTF-8, with no fallback to GBK. Without one, bytes
    // that fit neither encoding are reported as GBK trouble.
    EXPECT_NE(readFavouritesCsv("\xEF\xBB\xBF" + inGbk).error.find("UTF-8"), std::string::npos);
    EXPECT_NE(readFavouritesCsv(kHeader + "\xFF\xFF\n").error.find("GBK"), std::string::npos);
}

TEST_F(FavouritesStoreTest, BadCsvRecordsAreSkippedWithTheirLineAndReason) {
    // Each record has one defect. The first has 10 fields where 11 are due, the last 11 where 16
    // are due. Marks other than 是 or an empty cell are refused, so 对, 1 and 否 all fail; minute 60
    // and longitude 181 lie just past their ranges, and 87. lacks a digit after the point.
    const std::vector<std::pair<std::string, std::string>> records = {
        {kHeader + "王,子涵,2002,8,8,0,阳历,85,,\n", "应有11项"},
        {kHeader + "Wang,子涵,2002,8,8,0,阳历,85,,,\n", "姓和名"},
        {kHeader + "王,子涵,2002,13,8,0,阳历,85,,,\n", "出生日期"},
        {kHeader + "王,子涵,2002,8,8,24,阳历,85,,,\n", "出生日期"},
        {kHeader + "王,子涵,2002,8,8,0,农历,85,,,\n", "历法"},
        {kHeader + "王,子涵,2002,8,8,0,阳历,-1,,,\n", "分数"},
        {kHeader + "王,子涵,2002,8,8,0,阳历,85,😀,,\n", "备注"},
        {kHeader + "王,子涵,2002,8,8,0,阳历,85,,对,\n", "爸爸"},
        // The further birth choices, when the columns are there.
        {kFullHeader + "王,子涵,2002,8,8,0,阳历,85,,,,对,,,,\n", "闰月"},
        {kFullHeader + "王,子涵,2002,8,8,0,阳历,85,,,,,60,,,\n", "出生分"},
        {kFullHeader + "王,子涵,2002,8,8,0,阳历,85,,,,,x,,,\n", "出生分"},
        {kFullHeader + "王,子涵,2002,8,8,0,阳历,85,,,,,,1,,\n", "时辰不详"},
        {kFullHeader + "王,子涵,2002,8,8,0,阳历,85,,,,,,,181,\n", "经度"},
        {kFullHeader + "王,子涵,2002,8,8,0,阳历,85,,,,,,,87.,\n", "经度"},
        {kFullHeader + "王,子涵,2002,8,8,0,阳历,85,,,,,,,东经87,\n", "经度"},
        {kFullHeader + "王,子涵,2002,8,8,0,阳历,85,,,,,,,,否\n", "夏令时"},
        {kFullHeader + "王,子涵,2002,8,8,0,阳历,85,,,\n", "应有16项"},
    };
    for (const auto& [csv, reason] : records) {
        SCOPED_TRACE(csv);
        const std::string good = "王,浩然,2002,8,8,0,阳历,90,,,\n";
        // The good record needs as many fields as the header in use, or it would be skipped too.
        // It shows that reading goes on after a bad record and that line numbers still count the
        // skipped one.
        const std::string withGood =
            csv + (csv.rfind(kFullHeader, 0) == 0 ? "王,浩然,2002,8,8,0,阳历,90,,,,,,,,\n" : good);
        const FavouritesCsv read = readFavouritesCsv(withGood);
        ASSERT_EQ(read.error, "");
        ASSERT_EQ(read.skipped.size(), 1u);
        EXPECT_EQ(read.skipped[0].line, 2);
        EXPECT_NE(read.skipped[0].reason.find(reason), std::string::npos) << read.skipped[0].reason;
        ASSERT_EQ(read.favourites.size(), 1u);
        EXPECT_EQ(read.lines, std::vector<int>{3});
    }
    // What makes the whole file unreadable refuses it.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"", "第1行"},
        {"name,given\n", "第1行"},
        {kHeader + "王,子涵,2002,8,8,0,阳历,85,\"open,,\n", "引号没有结束"},
        {kHeader + "王,子涵,2002,8,8,0,阳历,85,\"a\"b,,\n", "引号后面"},
        {"姓,名,出生年,出生月,出生日,出生时,历法,分数,备注,爸爸,妈妈,闰月\n", "第1行"},
    };
    // A quote left open or followed by text makes the record boundaries uncertain, so nothing is
    // returned, not even records before it. A header with 12 columns matches neither format.
    for (const auto& [csv, reason] : files) {
        const FavouritesCsv read = readFavouritesCsv(csv);
        EXPECT_NE(read.error.find(reason), std::string::npos) << csv << " -> " << read.error;
        EXPECT_TRUE(read.favourites.empty());
    }
    EXPECT_TRUE(readFavouritesCsv(kHeader + "\n").favourites.empty());
}

// Files above the limits are refused before their records are read into the store.
TEST_F(FavouritesStoreTest, CsvAboveTheLimitsIsRefused) {
    std::string many = kHeader;
    // The <= writes one record more than the limit allows.
    for (std::size_t i = 0; i <= kFavouritesCsvMaxRows; ++i)
        many += "王,子涵,2002,8,8,0,阳历,85,,,\n";
    // The text must stay within the byte limit, or the size check could refuse it and the row
    // limit would go untested.
    ASSERT_LE(many.size(), kFavouritesCsvMaxBytes);
    EXPECT_NE(readFavouritesCsv(many).error.find("超过100000条"), std::string::npos);
    // The commas alone fill the byte limit, so the header pushes the text over it.
    const std::string big = kHeader + std::string(kFavouritesCsvMaxBytes, ',');
    EXPECT_NE(readFavouritesCsv(big).error.find("文件太大"), std::string::npos);

    const std::string csvPath = (dir / "big.csv").string();
    ASSERT_TRUE(replaceFileAtomically(csvPath, big));
    const FavouritesImportResult result = importFavouritesFile(csvPath, path);
    EXPECT_FALSE(result.imported);
    EXPECT_NE(result.message.find("文件太大"), std::string::npos) << result.message;
}

// An import says what it added, what it updated (with the lines) and what it skipped (with the
// lines and reasons); names already kept take the file's notes and marks.
TEST_F(FavouritesStoreTest, AnImportSaysWhatItAddedUpdatedAndSkipped) {
    {
        FavouritesStore store;
        store.open(path);
        store.add(entry("子涵", 85));
        store.add(entry("浩然", 90));
    }
    const std::string csvPath = (dir / "收藏.csv").string();
    ASSERT_TRUE(
        replaceFileAtomically(csvPath, gbk(kHeader + "王,子涵,2002,8,8,0,阳历,85,奶奶喜欢,是,\n"
                                                     "王,浩然,2002,8,8,0,阳历,90,,,\n"
                                                     "王,嘉懿,2002,8,8,0,阳历,77,,,是\n"
                                                     "王,一诺,2002,8,32,0,阳历,77,,,\n")));
    std::vector<int> seen;
    // The callback receives progress in thousandths, and its return value says whether to go on.
    const FavouritesImportResult result = importFavouritesFile(csvPath, path, [&](int permille) {
        seen.push_back(permille);
        return true;
    });
    ASSERT_TRUE(result.imported) << result.message;
    EXPECT_EQ(
        result.message,
        "新加入1个名字；更新了1个已收藏名字的分数、备注或标记（第2行）；1个已收藏的名字没有变化；"
        "跳过1条记录：\n第5行：出生日期或时辰不对");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 1000);
    FavouritesStore store;
    store.open(path);
    const auto all = store.all();
    ASSERT_EQ(all.size(), 3u);
    // An updated entry keeps its place in the list, and the added one comes last.
    EXPECT_EQ(all[0].note, g("奶奶喜欢"));
    EXPECT_TRUE(all[0].fatherMark);
    EXPECT_TRUE(all[2].motherMark);

    // Cancelled: nothing changes.
    ASSERT_TRUE(replaceFileAtomically(csvPath, kHeader + "王,思远,2002,8,8,0,阳历,60,,,\n"));
    // Returning false once progress reaches 100 stops the import. The store opened above still
    // lists three names, so the new one was not kept.
    const FavouritesImportResult cancelled =
        importFavouritesFile(csvPath, path, [](int permille) { return permille < 100; });
    EXPECT_FALSE(cancelled.imported);
    EXPECT_EQ(store.all().size(), 3u);
}

}  // namespace
}  // namespace tovi
