#pragma once
// Strategy charts: ranked hold rules a player can learn, read from their plain-text language and
// applied to a dealt hand. The language is described in docs/strategy.md and the manual page.

#include "Cards.h"
#include "Game.h"
#include "PayRules.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace odds {

// A chart that cannot be read or is not valid. what() is the whole one-line message, e.g.
// "my.chart:7: unknown word 'flsh'" or "my.chart: no rule decides the deal 2S 3S 4H 9D JC".
struct ChartError : std::runtime_error {
    ChartError(std::string file, int line, const std::string& message);  // line 0: the file as a whole
    std::string file;
    int line;
};

enum class Tier { Beginner, Intermediate, Expert };  // at most 15 / 30 / 60 rules; penalty qualifiers: Expert only

constexpr int TierLineLimit(Tier tier) noexcept
{
    return tier == Tier::Beginner ? 15 : tier == Tier::Intermediate ? 30 : 60;
}
std::string_view TierName(Tier tier) noexcept;
std::optional<Tier> ParseTier(std::string_view name) noexcept;

struct ChartDecision {
    int rule = 0;       // 0-based index of the deciding rule
    unsigned hold = 0;  // bit n - 1 set: hand position n (1..5, left to right) is kept
};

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

// What a chart's rules know of its game: which ranks are high, which cards are wild, and for a game
// other than the short form (the nine hands of this table) its paying hands, which its made-hand
// rules name.
struct ChartGame {
    int minPair = 0;  // the high ranks are this and above (RankCount: none)
    WildCards wild = WildCards::None;
    std::shared_ptr<const Game> game;  // null: the short form, whose made hands have the words below
    std::string name;                  // how its charts name it

    // The short form with this lowest paying pair.
    static ChartGame ShortForm(int minPair);
    static ChartGame Of(const Game& game);
    bool Lines() const noexcept { return game != nullptr; }
    // "deuce" or "joker": how rules name the wild cards; empty without.
    std::string_view WildWord() const noexcept;
};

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
    int suited = -1;           // Ranks, HighCards: 1 suited, 0 unsuited
    int fits = -1;             // straight and straight flush draws: the straights its ranks fit
    int high = -1;             // draws: how many of the held cards are high
    int flushPenalty = -1;     // 1: some discarded card is of the held suit; 0: none
    int straightPenalty = -1;  // 1: some discarded card would fit a straight with the held ranks; 0: none
    bool lowest = false;       // HighCards, Pair: lowest ranks first
    // In a game with wild cards: how many the deal has; every rule but discard everything holds
    // them all, and the cards a draw holds count them.
    int wild = -1;
    std::uint32_t lines = 0;  // Line: the game's lines it names (bit per line)

    bool operator==(const Rule&) const = default;
    bool HasPenalty() const noexcept { return flushPenalty >= 0 || straightPenalty >= 0; }
};

// The rule written in the chart language (one line, no comment). minPair: which ranks are high.
std::string FormatRule(const Rule& rule, int minPair);
std::string FormatRule(const Rule& rule, const ChartGame& game);

// What one deal offers the rules: its 31 card sets and what each of them is.
class HandView {
public:
    HandView(const FiveCards& hand, int minPair) noexcept;
    // In any game: its wild cards are held by every set, and made-hand rules name its lines.
    HandView(const FiveCards& hand, const ChartGame& game) noexcept;

    // The hold (bit n - 1: position n) this rule takes, or nothing when it describes no cards here.
    std::optional<unsigned> Hold(const Rule& rule) const noexcept;

    // Whether the rule describes some cards of some deal ("3 to a straight, fitting 5 straights"
    // describes none).
    static bool CanTake(const Rule& rule, int minPair);
    static bool CanTake(const Rule& rule, const ChartGame& game);

private:
    friend class RuleMatcher;
    struct SetInfo {
        unsigned rankMask = 0;  // ranks held, bit per rank
        int size = 0;
        bool distinct = false;  // no two held cards share a rank
        bool suited = false;    // all held cards of one suit
        bool royal = false;     // every held rank ten or higher
        bool allHigh = false;   // every held rank high
        int fits = 0;           // straights the held ranks fit (distinct ranks only)
        int high = 0;           // held cards of a high rank
        int flushPenalty = 0;   // discarded cards of the held suit (suited sets only)
        unsigned flushPenaltyRanks = 0;
        int straightPenalty = 0;  // discarded cards that would fit a straight with the held ranks
        std::uint64_t order = 0;  // larger: taken first among sets one rule describes
        std::uint64_t orderLowest = 0;
    };
    // Whether a rule that holds a card set (a draw, exact ranks, high cards) describes this one.
    static bool Takes(const Rule& rule, const SetInfo& set) noexcept;
    std::optional<unsigned> MadeHold(MadeHand made) const noexcept;
    std::optional<unsigned> PairHold(const Rule& rule) const noexcept;
    std::optional<unsigned> LineHold(const Rule& rule) const noexcept;
    // The wild cards and the natural cards of the rank that best makes `count` of a kind with them.
    unsigned OfAKind(int count, unsigned ranks) const noexcept;
    void Build(const FiveCards& hand) noexcept;

    FiveCards hand_{};
    const Game* game_ = nullptr;  // a game of lines, or null
    unsigned wildPositions_ = 0;
    int wildCount_ = 0;
    unsigned highRanks_ = 0;
    unsigned rankSet_ = 0;
    std::array<int, RankCount> rankCount_{};
    std::array<unsigned, RankCount> rankPositions_{};  // the positions holding each rank
    bool flush_ = false;
    bool straight_ = false;
    std::array<SetInfo, 32> sets_{};
    std::array<std::uint32_t, 6> distinctBySize_{};  // bit m: set m has distinct ranks (by its size)
    std::array<std::uint32_t, 6> suitedBySize_{};
    std::array<std::uint32_t, 6> straightBySize_{};  // distinct ranks fitting some straight
};

// Many rules asked of one deal at once, each answering as HandView::Hold would. The generator asks
// a thousand rules or more of every deal: rather than each rule looking at every card set, each of
// the deal's 31 sets is looked up once among the rules that take a set of its kind.
class RuleMatcher {
public:
    explicit RuleMatcher(std::vector<Rule> rules);

    // What the rules take, one deal at a time; one per thread.
    class Scratch {
        friend class RuleMatcher;
        std::vector<std::uint64_t> order;  // the best set's order + 1, 0: none yet
        std::vector<std::uint8_t> set;
        std::vector<int> touched;
    };
    Scratch MakeScratch() const;

    // Calls found(rule index, hold) for every rule that describes some of the deal's cards.
    template <class Found>
    void Match(const HandView& view, Scratch& scratch, Found found) const
    {
        for (int r : direct_)
            if (const auto hold = view.Hold(rules_[static_cast<std::size_t>(r)]))
                found(r, *hold);
        // A rule that counts wild cards takes no set of a deal with another count of them.
        auto wildOff = [&](int r) {
            return countsWild_ && rules_[static_cast<std::size_t>(r)].wild >= 0 &&
                   rules_[static_cast<std::size_t>(r)].wild != view.wildCount_;
        };
        for (unsigned m = 1; m < 32; ++m) {
            const HandView::SetInfo& set = view.sets_[m];
            for (int r : byFeatures_[FeatureKey(set)])
                if (!wildOff(r))
                    Offer(scratch, r, m, set);
            if (set.distinct)
                for (int r : byRanks_[set.rankMask])
                    if (!wildOff(r) && HandView::Takes(rules_[static_cast<std::size_t>(r)], set))
                        Offer(scratch, r, m, set);
        }
        for (int r : scratch.touched) {
            found(r, static_cast<unsigned>(scratch.set[static_cast<std::size_t>(r)]));
            scratch.order[static_cast<std::size_t>(r)] = 0;
        }
        scratch.touched.clear();
    }

private:
    static std::size_t FeatureKey(const HandView::SetInfo& set) noexcept;
    void Offer(Scratch& scratch, int r, unsigned m, const HandView::SetInfo& set) const noexcept
    {
        const std::size_t i = static_cast<std::size_t>(r);
        const std::uint64_t order = (rules_[i].lowest ? set.orderLowest : set.order) + 1;
        if (scratch.order[i] == 0)
            scratch.touched.push_back(r);
        if (order > scratch.order[i]) {
            scratch.order[i] = order;
            scratch.set[i] = static_cast<std::uint8_t>(m);
        }
    }

    std::vector<Rule> rules_;
    bool countsWild_ = false;                   // some rule says how many wild cards the deal has
    std::vector<int> direct_;                   // made hands, pairs, discard: asked of the view
    std::vector<std::vector<int>> byFeatures_;  // draws and high cards, by the features of sets they take
    std::vector<std::vector<int>> byRanks_;     // exact ranks, by each rank set they take
};

class Chart {
public:
    int RuleCount() const noexcept { return static_cast<int>(rules_.size()); }
    const std::string& RuleText(int rule) const { return texts_.at(static_cast<std::size_t>(rule)); }
    int SourceLine(int rule) const { return lines_.at(static_cast<std::size_t>(rule)); }
    const Rule& RuleAt(int rule) const { return rules_.at(static_cast<std::size_t>(rule)); }
    int MinPair() const noexcept { return game_.minPair; }
    const ChartGame& GameOf() const noexcept { return game_; }
    // The first rule that describes some of the dealt cards, and what it holds. hand: position order.
    ChartDecision Decide(const FiveCards& hand) const;
    ChartDecision Decide(const HandView& view) const;
    // Whether the rule may decide some deal: false for a line the lines above it are known to take
    // every deal from (below "discard everything", a rule said again, a pair or made hand named above).
    bool CanDecide(int rule) const { return canDecide_.at(static_cast<std::size_t>(rule)); }

private:
    friend Chart ParseChart(std::string_view, std::string_view, const ChartGame&, std::optional<Tier>);
    std::vector<Rule> rules_;
    std::vector<std::string> texts_;
    std::vector<int> lines_;
    std::vector<bool> canDecide_;
    std::vector<int> live_;  // the rules that may decide, in order: all Decide asks
    ChartGame game_;
};

// One line of the chart language read into a rule; the message of what is wrong otherwise.
// allowPenalties: whether penalty qualifiers may be used.
std::optional<Rule> ParseRule(std::string_view line, int minPair, bool allowPenalties, std::string& error);
std::optional<Rule> ParseRule(std::string_view line, const ChartGame& game, bool allowPenalties, std::string& error);

// Reads a chart in the chart language. rules: the pay rules ("high" cards depend on the minimum pair).
// maxTier: the tier whose limits apply (nullopt: none). Throws ChartError.
Chart ParseChart(std::string_view text, std::string_view fileName, const PayRules& rules,
                 std::optional<Tier> maxTier = std::nullopt);
// The same for any game. A chart whose first comment line names a game ("# ... for GAME") is
// refused on another.
Chart ParseChart(std::string_view text, std::string_view fileName, const ChartGame& game,
                 std::optional<Tier> maxTier = std::nullopt);
// Opens the file as the game opens its files (game/InputFile: no folder, FIFO or device, never waiting),
// refusing an absurdly large file before reading it, then ParseChart. Throws ChartError.
Chart ReadChartFile(const std::string& path, const PayRules& rules, std::optional<Tier> maxTier = std::nullopt);
Chart ReadChartFile(const std::string& path, const ChartGame& game, std::optional<Tier> maxTier = std::nullopt);

// The largest chart file read.
constexpr std::uint64_t MaxChartFileSize = 1 << 20;

// The deal as card names in ascending card order, "2S 3S 4H 9D JC".
std::string DealName(const FiveCards& hand);

}  // namespace odds
