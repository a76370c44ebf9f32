/*
 * Rebuilds a score request from each favourite's kept name and birth fields, scores it anew and
 * turns the summary into a card. The score stored with the favourite is not used.
 */
#include "favourites/share_cards.h"

#include "scoring/score_summary.h"

namespace tovi {

std::vector<ShareCard> favouriteCards(const CharacterTables& t,
                                      const std::vector<Favourite>& favourites, bool withBirth) {
    std::vector<ShareCard> cards;
    for (const Favourite& f : favourites) {
        ScoreRequest request;
        request.surname = f.surname;
        request.givenName = f.givenName;
        request.yearText = f.yearText;
        request.monthText = f.monthText;
        request.dayText = f.dayText;
        request.hourText = f.hourText;
        request.lunar = f.lunar;
        request.leap = f.leap;
        request.minuteText = f.minuteText;
        request.hourUnknown = f.hourUnknown;
        request.longitudeText = f.longitudeText;
        request.summerTime = f.summerTime;
        // No summary means no card, so the result can be shorter than the input and cards cannot
        // be matched to favourites by position.
        if (const auto summary = summarizeScore(t, request))
            cards.push_back(shareCardOf(*summary, request, withBirth));
    }
    return cards;
}

}  // namespace tovi
