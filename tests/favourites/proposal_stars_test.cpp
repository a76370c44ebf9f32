#include "favourites/proposal_stars.h"

#include <gtest/gtest.h>

#include "scoring/score_summary.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;

NamingRequest birthOf(const char* year, const char* month, const char* day, const char* hour) {
    NamingRequest r;
    r.surname = g("王");
    r.yearText = year, r.monthText = month, r.dayText = day, r.hourText = hour;
    return r;
}

Proposal proposal(const char* surname, const char* given, std::optional<int> score = {}) {
    return Proposal{g(surname), g(given), score, {}, {}};
}

TEST(ProposalStars, AStarKeepsTheNameWithTheListsBirthData) {
    const CharacterTables& t = characterTables();
    NamingRequest request = birthOf("2002", "8", "8", "0");
    request.lunar = true;
    // A scored list's own score is kept.
    const auto scored = favouriteOfProposal(t, request, proposal("王", "子涵", 77));
    ASSERT_TRUE(scored);
    EXPECT_EQ(scored->fullName(), g("王子涵"));
    EXPECT_EQ(scored->yearText + "-" + scored->monthText + "-" + scored->dayText, "2002-8-8");
    EXPECT_EQ(scored->hourText, "0");
    EXPECT_TRUE(scored->lunar);
    EXPECT_EQ(scored->score, 77);
    // An unscored one is scored for that birth, as the scoring tab would.
    const auto unscored = favouriteOfProposal(t, request, proposal("王", "子涵"));
    ASSERT_TRUE(unscored);
    EXPECT_EQ(unscored->score,
              summarizeScore(t, scoreRequestOf(request, proposal("王", "子涵")))->parts.score);
    // A birth date that does not exist: nothing to keep.
    EXPECT_FALSE(favouriteOfProposal(t, birthOf("2002", "2", "30", "0"), proposal("王", "子涵")));
}

TEST(ProposalStars, StarredOnlyForTheSameNameAndBirth) {
    const CharacterTables& t = characterTables();
    const NamingRequest request = birthOf("2002", "8", "8", "0");
    const std::vector<Proposal> shown = {proposal("王", "子涵", 90), proposal("王", "浩然", 88),
                                         proposal("欧阳", "明", 80), proposal("王", "小明", 70)};
    std::vector<Favourite> kept;
    kept.push_back(*favouriteOfProposal(t, request, shown[0]));
    // 浩然 kept for another hour, 小明 for the lunar date: neither is this list's.
    kept.push_back(*favouriteOfProposal(t, birthOf("2002", "8", "8", "1"), shown[1]));
    NamingRequest lunar = request;
    lunar.lunar = true;
    kept.push_back(*favouriteOfProposal(t, lunar, shown[3]));
    // 欧 + 阳明 reads as the same full name as 欧阳 + 明, yet is another surname.
    kept.push_back(*favouriteOfProposal(t, request, proposal("欧", "阳明", 80)));
    EXPECT_EQ(starredProposals(request, shown, kept),
              (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(starredProposals(request, shown, {}), std::vector<bool>(4, false));
    EXPECT_TRUE(starredProposals(request, {}, kept).empty());
}

}  // namespace
}  // namespace tovi
