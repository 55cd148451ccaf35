/*
 * Gives the odds tests a slow reference answer to hold the fast analysis against. A hand written
 * as text becomes five cards in the order written, each subset of them is filled up to five from
 * the unseen cards, and every finished hand is classified and paid. Results stand at the index of
 * their hold mask, so a caller can use the mask as subscript, unlike the best-first order of
 * AnalyseHand.
 */
#pragma once
// Helpers for the odds tests: hands by name and a plain enumeration of every draw, judged by the
// table's own judge.

#include "Cards.h"
#include "Hand.h"
#include "HandOdds.h"
#include "PayRules.h"

#include <array>
#include <sstream>
#include <string>

namespace odds::test {

inline FiveCards HandOf(const std::string& text)
{
    std::istringstream in(text);
    FiveCards hand{};
    for (Card& card : hand) {
        std::string name;
        in >> name;
        // value() throws for a name ParseCard rejects, so a misspelt hand stops the test instead
        // of being analysed.
        card = ParseCard(name).value();
    }
    return hand;
}

// The table's code for five cards, through its judge and the standard card records.
inline int TableCode(const std::array<Card, 5>& cards)
{
    // ClassifyHand takes pointers, so the records have to live here until it returns.
    std::array<TCard, 5> records{};
    std::array<const TCard*, 5> pointers{};
    for (int k = 0; k < 5; ++k) {
        records[k] = ToTableCard(cards[k]);
        pointers[k] = &records[k];
    }
    return static_cast<int>(ClassifyHand(pointers));
}

// Every hold by walking every draw from the 47 unseen cards.
inline std::array<HoldResult, 32> EnumerateHolds(const FiveCards& hand, const PayRules& table)
{
    // Marks all five dealt cards, thrown-away ones included, so a discard can't be drawn again.
    std::array<bool, DeckSize> seen{};
    for (Card card : hand)
        seen[card] = true;
    std::array<HoldResult, 32> results{};
    for (unsigned hold = 0; hold < 32; ++hold) {
        HoldResult& result = results[hold];
        result.hold = hold;
        std::array<Card, 5> cards{};
        int kept = 0;
        // Bit k keeps hand[k]: 0b00101 keeps the first and third cards and leaves kept at 2.
        for (int position = 0; position < 5; ++position)
            if (hold >> position & 1u)
                cards[kept++] = hand[position];
        auto judge = [&] {
            const int code = TableCode(cards);
            std::int64_t pay = table.PayForCode(code);
            // The code alone doesn't say which rank is paired. A pair below minPair still counts
            // in codes but pays nothing and stays out of paidPairs.
            if (code == OnePairCode) {
                int pairRank = -1;
                for (int i = 0; i < 5; ++i)
                    for (int j = i + 1; j < 5; ++j)
                        if (RankIndex(cards[i]) == RankIndex(cards[j]))
                            pairRank = RankIndex(cards[i]);
                if (pairRank < table.minPair)
                    pay = 0;
                else
                    ++result.paidPairs;
            }
            result.total += pay;
            ++result.codes[code];
            ++result.draws;
        };
        // Starting each card after the one before draws every set once, in ascending order: three
        // kept cards give 47 * 46 / 2 = 1,081 draws, five kept give one. The lambda receives
        // itself as self because it can't name itself.
        auto draw = [&](auto& self, int filled, int from) -> void {
            if (filled == 5) {
                judge();
                return;
            }
            for (Card card = from; card < DeckSize; ++card)
                if (!seen[card]) {
                    cards[filled] = card;
                    self(self, filled + 1, card + 1);
                }
        };
        draw(draw, kept, 0);
    }
    return results;
}

}  // namespace odds::test
