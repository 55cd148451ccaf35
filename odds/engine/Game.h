#pragma once
// A video-poker game as data: its deck, its wild cards and its pay table, and the one judge that
// turns five cards into the first paying hand of that table they can make. The draw tables, the
// hold values and the whole-game walk work from this judge and know no game by name.

#include "Cards.h"
#include "PayRules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace odds {

// The joker of a 53-card deck: after the 52, so sorting cards by number puts it last.
constexpr Card Joker = RankCount * SuitCount;
constexpr unsigned AllRankBits = (1u << RankCount) - 1;
// The high ranks where the lowest paying pair is minPair: that rank and above (RankCount: none).
constexpr unsigned HighRankBits(int minPair) noexcept
{
    return AllRankBits & ~((1u << minPair) - 1);
}
// The ranks above the ten: J, Q, K, A (rank numbers 9 to 12).
constexpr unsigned RankBit(int rank) noexcept
{
    return 1u << rank;
}

enum class WildCards { None, Deuces, Joker };

// The hands a pay table can list. Each describes a set of made hands; a wild card stands for any
// card (one already in the hand included), and a line matches when some choice of the wild cards
// makes a hand it describes.
enum class HandKind {
    RoyalFlush,         // 10 J Q K A of one suit, made with or without wild cards
    NaturalRoyalFlush,  // a royal flush without a wild card
    WildRoyalFlush,     // a royal flush with at least one wild card
    FourDeuces,         // the four wild deuces; kickers: the fifth card's ranks
    FiveOfAKind,        // ranks: the rank of the five
    StraightFlush,      // five in sequence of one suit, not the royal flush
    FourOfAKind,        // ranks: the rank of the four; kickers: the rank of the fifth card
    FullHouse,
    Flush,
    Straight,  // A-2-3-4-5 up to 10-J-Q-K-A; nothing wraps round the king
    ThreeOfAKind,
    TwoPair,
    Pair,  // ranks: the pairs that pay
};
constexpr int HandKindCount = 13;

struct PayLine {
    HandKind kind = HandKind::Pair;
    unsigned ranks = AllRankBits;    // FiveOfAKind, FourOfAKind, Pair; all ranks for the others
    unsigned kickers = AllRankBits;  // FourOfAKind, FourDeuces; all ranks for the others
    std::int64_t payout = 0;         // per coin, 0 to MaxPayout
    std::string name;                // as the reports print it: "four aces with a 2-4 kicker"

    bool SameHands(const PayLine& other) const noexcept
    {
        return kind == other.kind && ranks == other.ranks && kickers == other.kickers;
    }
};

struct GameDefinition {
    std::string name;     // how --game names it: "jacks-or-better-9/6"
    std::string title;    // how players name it: "Jacks or Better 9/6"
    std::string family;   // "jacks or better", "bonus poker", ..., "deuces wild", "joker poker"
    std::string comment;  // where the pay table comes from
    int deckSize = 52;    // 52, or 53 with the joker
    WildCards wild = WildCards::None;
    std::vector<PayLine> lines;  // best first
};

// A definition that is no game: what is wrong and where ("line 3: four deuces in a game without
// wild cards"); the caller puts the file's name before it.
struct GameError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The usual name of a line ("four of a kind", "four aces", "four 2s-4s with an A-4 kicker", "jacks
// or better"), for a definition that gives none.
std::string DefaultLineName(const PayLine& line);
// The name of a hand kind as definitions write it: "royal flush", "four of a kind", "pair".
std::string HandKindName(HandKind kind);
std::optional<HandKind> ParseHandKind(std::string_view name);

// The nine payouts and lowest pair of the short form as a definition of the jacks-or-better family.
GameDefinition DefinitionOf(const PayRules& rules);

class Game;
// The game of a short-form table, made once per thread and table: the callers that take a PayRules
// ask for it hand after hand. The reference holds until this thread asks for another table.
const Game& GameOf(const PayRules& rules);

class Game {
public:
    // Checks the definition (GameError when it is none) and makes its judge.
    explicit Game(GameDefinition definition);
    // This table, or another of the jacks-or-better family in the short form.
    explicit Game(const PayRules& rules);

    const GameDefinition& Definition() const noexcept { return definition_; }
    // The short form of this game when it is of the jacks-or-better family (the nine hands of the
    // table in their order, 52 cards, no wild card), which the strategy charts speak of.
    const std::optional<PayRules>& ShortForm() const noexcept { return shortForm_; }

    // Lines 0 .. LineCount() - 1 are the paying hands; LineCount() is "nothing".
    int LineCount() const noexcept { return static_cast<int>(definition_.lines.size()); }
    int Nothing() const noexcept { return LineCount(); }
    std::int64_t Pay(int line) const noexcept { return pay_[static_cast<std::size_t>(line)]; }

    int DeckSize() const noexcept { return definition_.deckSize; }
    int Unseen() const noexcept { return definition_.deckSize - 5; }
    int WildCount() const noexcept { return wildCount_; }
    bool IsWild(Card card) const noexcept
    {
        return definition_.wild == WildCards::Joker ? card == Joker
                                                    : definition_.wild == WildCards::Deuces && RankIndex(card) == 0;
    }
    bool InDeck(Card card) const noexcept { return card >= 0 && card < (definition_.deckSize == 53 ? Joker + 1 : Joker); }
    // The ranks natural (not wild) cards can have, 4 cards each.
    unsigned NaturalRanks() const noexcept { return definition_.wild == WildCards::Deuces ? AllRankBits & ~1u : AllRankBits; }

    // The line of a final hand given as its wild cards, the ranks of its other cards in ascending
    // order (5 - wild of them) and whether those are all of one suit.
    int Judge(int wild, const int* naturalRanks, bool flush) const noexcept
    {
        return judge_[static_cast<std::size_t>(KeyIndex(wild, naturalRanks, flush))];
    }
    // The line of five cards in any order, and of five in ascending order.
    int JudgeCards(const FiveCards& cards) const noexcept;
    int JudgeSorted(const FiveCards& sorted) const noexcept;
    // The game's line names, "nothing" for Nothing().
    std::string LineName(int line) const;

    // For a game of the short form: the table's hand code of a line (the pairs below the lowest
    // that pays, DefinitionOf's last line, are one pair too) and whether it is a pair that pays.
    int CodeOfLine(int line) const noexcept;
    bool IsPaidPairLine(int line) const noexcept { return shortForm_ && line == PayRowCount - 1; }

    // The least common multiple of the draw counts C(unseen, 0..5), and EvScale / C(unseen, 5 - kept):
    // a hold's payout total times EvScaleByKept(kept) compares exactly with any other's.
    std::int64_t EvScale() const noexcept { return evScale_; }
    std::int64_t EvScaleByKept(int kept) const noexcept { return evScaleByKept_[static_cast<std::size_t>(kept)]; }
    // C(deck, 5): every deal.
    std::int64_t HandCount() const noexcept { return handCount_; }

    // Key numbering for the judge: for each count of wild cards, the multisets of the other ranks
    // (colex numbers, as the draw tables number rank patterns), twice (mixed suits, one suit).
    static int KeyIndex(int wild, const int* naturalRanks, bool flush) noexcept;
    static constexpr int MaxWild = 4;

private:
    void Build();

    GameDefinition definition_;
    std::optional<PayRules> shortForm_;
    std::vector<std::int64_t> pay_;
    std::vector<std::uint8_t> judge_;
    int wildCount_ = 0;
    std::int64_t evScale_ = 1;
    std::array<std::int64_t, 6> evScaleByKept_{};
    std::int64_t handCount_ = 0;
};

}  // namespace odds
