#pragma once
// One line of a chart as data, and its text form both ways. The language is described in
// docs/strategy.md and the manual page.

#include "ChartGame.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace odds {

// The hands a made-hand rule names, in the order a chart line lists them.
enum class MadeHand : std::uint8_t {
    RoyalFlush,
    StraightFlush,
    FourOfAKind,
    FullHouse,
    Flush,
    Straight,
    ThreeOfAKind,
    TwoPair
};
constexpr int MadeHandCount = 8;
// How a rule names each, in the order above.
inline constexpr std::array<std::string_view, MadeHandCount> MadeHandNames{
    "royal flush", "straight flush", "four of a kind",  "full house",
    "flush",       "straight",       "three of a kind", "two pair"};

// One line of a chart, as data. Qualifiers at -1 are not stated and match anything.
struct Rule {
    enum class Kind : std::uint8_t {
        Made,               // made hands, first listed that the deal is (a full house is no three of a kind)
        Pair,               // a rank dealt exactly twice, of the listed ranks
        RoyalDraw,          // N to a royal flush
        StraightFlushDraw,  // N to a straight flush
        FlushDraw,          // N to a flush
        StraightDraw,       // N to a straight
        Ranks,              // exactly these ranks, one card each
        HighCards,          // N high cards of different ranks
        Discard,            // discard everything
        Line,               // paying hands of the game by name (games other than the short form)
        Wild                // the wild cards alone
    };
    Kind kind = Kind::Discard;
    std::array<MadeHand, MadeHandCount> made{};  // Made: the hands, in the line's order
    int madeCount = 0;
    int size = 0;        // the cards held (draws, Ranks, HighCards)
    unsigned ranks = 0;  // Pair: the pair ranks it takes; Ranks: the ranks held (bit per rank)
    // Ranks: further rank sets of the same size it takes as well ("J 10, Q 10 or K 10"), unused ones 0.
    std::array<unsigned, 5> orRanks{};
    // Ranks that repeat a rank ("A A A", "A A A 2, A A A 3 or A A A 4"): each choice as counts, 3 bits
    // a rank (RankCountShift), the first choice first; all 0 for a list of different ranks. ranks and
    // orRanks still name each choice's ranks.
    std::array<std::uint64_t, 6> counts{};
    int suited = -1;           // Ranks, HighCards: 1 suited, 0 unsuited
    int fits = -1;             // straight and straight flush draws: the straights its ranks fit
    int high = -1;             // draws: how many of the held cards are high
    // Penalties: N >= 1, at least N discarded cards are; 0, none is. A flush penalty is a discarded
    // card of the held suit; a straight penalty one that would fit a straight with the held ranks;
    // a pair penalty one of a held rank.
    int flushPenalty = -1;
    int straightPenalty = -1;
    // 1, some discarded card is of a held rank (10H thrown with 10S held); 0, none is. Not counted.
    int pairPenalty = -1;
    bool lowest = false;       // HighCards, Pair: lowest ranks first
    // Straight, straight flush and royal draws: of the sets the rule takes, the one with the fewest
    // straight penalties first (the joker with the card that leaves the fewest discards fitting it).
    bool fewest = false;
    // In a game with wild cards: how many the deal has; every rule but discard everything holds
    // them all, and the cards a draw holds count them. A rank list names natural cards: without a
    // count it takes deals with none, with one it holds its ranks and that many wild cards.
    int wild = -1;
    std::uint32_t lines = 0;  // Line: the game's lines it names (bit per line)

    bool operator==(const Rule&) const = default;
    bool HasPenalty() const noexcept { return flushPenalty >= 0 || straightPenalty >= 0 || pairPenalty >= 0 || fewest; }
    bool RepeatsRank() const noexcept { return counts[0] != 0; }
    // The cards a set the rule takes has: a rank list's ranks and the wild cards it counts, the N
    // of the others.
    int Held() const noexcept { return kind == Kind::Ranks && wild > 0 ? size + wild : size; }
};

// The most penalties a rule counts ("3 or more straight penalties").
constexpr int MostPenalties = 3;

// Where a rank's count sits in Rule::counts.
constexpr int RankCountShift(int rank) noexcept
{
    return 3 * rank;
}

// The rule written in the chart language (one line, no comment). minPair: which ranks are high.
std::string FormatRule(const Rule& rule, int minPair);
std::string FormatRule(const Rule& rule, const ChartGame& game);

// One line of the chart language read into a rule; the message of what is wrong otherwise.
// allowPenalties: whether penalty qualifiers may be used.
std::optional<Rule> ParseRule(std::string_view line, int minPair, bool allowPenalties, std::string& error);
std::optional<Rule> ParseRule(std::string_view line, const ChartGame& game, bool allowPenalties, std::string& error);

}  // namespace odds
