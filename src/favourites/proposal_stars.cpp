/*
 * Converts between proposed names, score requests and favourites, and finds which proposals are
 * already kept. Each conversion passes through a ScoreRequest, so a favourite made from a proposal
 * and one made from a scored name get their birth data by the same copying.
 */
#include "favourites/proposal_stars.h"

#include <unordered_set>

#include "scoring/birth_fields.h"
#include "scoring/score_summary.h"

namespace tovi {

ScoreRequest scoreRequestOf(const NamingRequest& n, const Proposal& p) {
    ScoreRequest r;
    r.surname = p.surname;
    r.givenName = p.givenName;
    copyBirthFields(n, r);
    return r;
}

// The id, note, marks and twin name keep their defaults; a caller that knows the twin fills it in
// afterwards.
Favourite favouriteOf(const ScoreRequest& r, int score) {
    Favourite f;
    f.surname = r.surname;
    f.givenName = r.givenName;
    copyBirthFields(r, f);
    f.score = score;
    return f;
}

std::optional<Favourite> favouriteOfProposal(const CharacterTables& t, const NamingRequest& n,
                                             const Proposal& p) {
    const ScoreRequest request = scoreRequestOf(n, p);
    // Tests whether a score is present, not its value, so a score of 0 is used too and the name is
    // not scored again.
    if (p.score) return favouriteOf(request, *p.score);
    const auto summary = summarizeScore(t, request);
    if (!summary) return std::nullopt;
    return favouriteOf(request, summary->parts.score);
}

std::vector<bool> starredProposals(const NamingRequest& n, const std::vector<Proposal>& proposals,
                                   const std::vector<Favourite>& favourites) {
    // The full names kept for this birth data; any proposal then needs one look-up.
    Favourite birth = favouriteOf(scoreRequestOf(n, Proposal{}), 0);
    std::unordered_set<std::string> kept;
    // The template takes on each favourite's own name before the test, so only the birth data can
    // make sameEntry fail.
    for (const Favourite& f : favourites) {
        birth.surname = f.surname;
        birth.givenName = f.givenName;
        // The line feed keeps surname and given name apart: without it "AB" with "C" and "A" with
        // "BC" would share a key. It cannot be half of a GBK character.
        if (f.sameEntry(birth)) kept.insert(f.surname + '\n' + f.givenName);
    }
    std::vector<bool> starred;
    starred.reserve(proposals.size());
    for (const Proposal& p : proposals)
        starred.push_back(kept.count(p.surname + '\n' + p.givenName) > 0);
    return starred;
}

}  // namespace tovi
