#include "Game.h"

#include "Combinatorics.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace odds {

namespace {

// Where each count of wild cards starts among the judge's keys: for w wild cards, 2 * C(13 + k - 1, k)
// keys with k = 5 - w other cards (their rank multisets, mixed suits and one suit).
constexpr std::array<int, Game::MaxWild + 2> KeyOffset = [] {
    std::array<int, Game::MaxWild + 2> offset{};
    for (int wild = 0; wild <= Game::MaxWild; ++wild) {
        const int others = 5 - wild;
        offset[wild + 1] = offset[wild] + 2 * static_cast<int>(Binomial(RankCount + others - 1, others));
    }
    return offset;
}();

// What five ranks and a suit flag make as a poker hand, before any pay table: the category, the
// rank that names it (of the pair, the four or the five) and the kicker of a four of a kind.
enum class Made { Nothing, Pair, TwoPair, ThreeOfAKind, Straight, Flush, FullHouse, FourOfAKind, StraightFlush, RoyalFlush, FiveOfAKind };
constexpr int MadeCount = 11;

struct MadeHand {
    Made made = Made::Nothing;
    int rank = 0;
    int kicker = 0;
};

MadeHand Classify(const int* r, bool flush) noexcept
{
    if (r[0] == r[4])
        return {Made::FiveOfAKind, r[0], 0};
    const int category = Categorize(r, flush);
    if (IsPairCategory(category))
        return {Made::Pair, category - FirstPairCategory, 0};
    switch (static_cast<HandCode>(category)) {
    case HandCode::FourCard:
        return r[0] == r[3] ? MadeHand{Made::FourOfAKind, r[0], r[4]} : MadeHand{Made::FourOfAKind, r[4], r[0]};
    case HandCode::TwoPair:
        return {Made::TwoPair};
    case HandCode::ThreeCard:
        return {Made::ThreeOfAKind};
    case HandCode::Straight:
        return {Made::Straight};
    case HandCode::Flush:
        return {Made::Flush};
    case HandCode::FullHouse:
        return {Made::FullHouse};
    case HandCode::StraightFlush:
        return {Made::StraightFlush};
    case HandCode::RoyalFlush:
        return {Made::RoyalFlush};
    default:
        return {};
    }
}

bool Describes(const PayLine& line, const MadeHand& hand, bool withWild) noexcept
{
    switch (line.kind) {
    case HandKind::RoyalFlush:
        return hand.made == Made::RoyalFlush;
    case HandKind::NaturalRoyalFlush:
        return hand.made == Made::RoyalFlush && !withWild;
    case HandKind::WildRoyalFlush:
        return hand.made == Made::RoyalFlush && withWild;
    case HandKind::FourDeuces:
        return false;  // judged from the wild cards themselves
    case HandKind::FiveOfAKind:
        return hand.made == Made::FiveOfAKind && (line.ranks >> hand.rank & 1u);
    case HandKind::StraightFlush:
        return hand.made == Made::StraightFlush;
    case HandKind::FourOfAKind:
        return hand.made == Made::FourOfAKind && (line.ranks >> hand.rank & 1u) && (line.kickers >> hand.kicker & 1u);
    case HandKind::FullHouse:
        return hand.made == Made::FullHouse;
    case HandKind::Flush:
        return hand.made == Made::Flush;
    case HandKind::Straight:
        return hand.made == Made::Straight;
    case HandKind::ThreeOfAKind:
        return hand.made == Made::ThreeOfAKind;
    case HandKind::TwoPair:
        return hand.made == Made::TwoPair;
    case HandKind::Pair:
        return hand.made == Made::Pair && (line.ranks >> hand.rank & 1u);
    }
    return false;
}

constexpr std::array<std::string_view, HandKindCount> KindNames{
    "royal flush",    "natural royal flush", "wild royal flush", "four deuces", "five of a kind",
    "straight flush", "four of a kind",      "full house",       "flush",       "straight",
    "three of a kind", "two pair",           "pair"};

// "aces", "2s", "10s".
std::string Plural(int rank)
{
    static constexpr std::array<std::string_view, RankCount> words{"2s", "3s", "4s",  "5s",    "6s",    "7s",  "8s",
                                                                   "9s", "10s", "jacks", "queens", "kings", "aces"};
    return std::string(words[static_cast<std::size_t>(rank)]);
}

// A rank set as players say it: "aces", "2s-4s", "5s-kings", "2s, 5s or aces"; with the two in the
// set, the ace counts low: "A-4".
std::string RankSetWords(unsigned ranks, bool plural)
{
    std::vector<int> order;
    const bool aceLow = (ranks & RankBit(Ace)) && (ranks & 1u) && ranks != AllRankBits;
    if (aceLow)
        order.push_back(Ace);
    for (int rank = 0; rank < RankCount; ++rank)
        if ((ranks >> rank & 1u) && !(aceLow && rank == Ace))
            order.push_back(rank);
    std::vector<std::pair<int, int>> runs;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const bool follows = k > 0 && (order[k] == order[k - 1] + 1 || (order[k - 1] == Ace && order[k] == 0));
        if (follows)
            runs.back().second = order[k];
        else
            runs.emplace_back(order[k], order[k]);
    }
    auto word = [plural](int rank) { return plural ? Plural(rank) : RankName(rank); };
    std::string text;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        if (k > 0)
            text += k + 1 == runs.size() ? " or " : ", ";
        const auto [from, to] = runs[k];
        text += word(from);
        if (to != from)
            text += "-" + word(to);
    }
    return text;
}

// "a 2-4", "an A-4", "an 8".
std::string WithArticle(const std::string& words)
{
    return (words.front() == 'A' || words.front() == '8' ? "an " : "a ") + words;
}

}  // namespace

std::string HandKindName(HandKind kind)
{
    return std::string(KindNames[static_cast<std::size_t>(kind)]);
}

std::optional<HandKind> ParseHandKind(std::string_view name)
{
    for (int kind = 0; kind < HandKindCount; ++kind)
        if (KindNames[static_cast<std::size_t>(kind)] == name)
            return static_cast<HandKind>(kind);
    return std::nullopt;
}

std::string DefaultLineName(const PayLine& line)
{
    const bool allRanks = line.ranks == AllRankBits;
    const bool allKickers = line.kickers == AllRankBits;
    switch (line.kind) {
    case HandKind::FourOfAKind: {
        std::string name = allRanks ? "four of a kind" : "four " + RankSetWords(line.ranks, true);
        if (!allKickers)
            name += " with " + WithArticle(RankSetWords(line.kickers, false)) + " kicker";
        return name;
    }
    case HandKind::FourDeuces:
        return allKickers ? "four deuces" : "four deuces with " + WithArticle(RankSetWords(line.kickers, false));
    case HandKind::FiveOfAKind:
        return allRanks ? "five of a kind" : "five " + RankSetWords(line.ranks, true);
    case HandKind::Pair: {
        if (allRanks)
            return "pair";
        const int lowest = std::countr_zero(line.ranks);
        if (line.ranks == HighRankBits(lowest))
            return Plural(lowest) + " or better";
        return "pair of " + RankSetWords(line.ranks, true);
    }
    default:
        return HandKindName(line.kind);
    }
}

GameDefinition DefinitionOf(const PayRules& rules)
{
    GameDefinition definition;
    // This table by its preset's name; any other the short form writes is the player's own.
    const bool table = rules.payouts == TablePayouts && rules.minPair == 0;
    definition.name = table ? "tarvello" : "custom";
    definition.title = table ? "Tarvello" : "custom";
    definition.family = table ? "tarvello" : "jacks or better";
    const std::array<HandKind, PayRowCount> kinds{HandKind::RoyalFlush, HandKind::StraightFlush, HandKind::FourOfAKind,
                                                  HandKind::FullHouse,  HandKind::Flush,         HandKind::Straight,
                                                  HandKind::ThreeOfAKind, HandKind::TwoPair,    HandKind::Pair};
    for (int row = 0; row < PayRowCount; ++row) {
        PayLine line;
        line.kind = kinds[static_cast<std::size_t>(row)];
        line.payout = rules.payouts[static_cast<std::size_t>(row)];
        if (line.kind == HandKind::Pair)
            line.ranks = HighRankBits(rules.minPair);
        line.name = DefaultLineName(line);
        definition.lines.push_back(line);
    }
    if (rules.minPair > 0) {
        // The pairs below the lowest that pays, as a line of their own that pays nothing, so that
        // the reports can still count every pair.
        PayLine low;
        low.kind = HandKind::Pair;
        low.ranks = (1u << rules.minPair) - 1;
        low.name = "low pair";
        definition.lines.push_back(low);
    }
    return definition;
}

const Game& GameOf(const PayRules& rules)
{
    thread_local std::optional<Game> last;
    if (!last || last->ShortForm()->payouts != rules.payouts || last->ShortForm()->minPair != rules.minPair)
        last.emplace(rules);
    return *last;
}

Game::Game(const PayRules& rules) : Game(DefinitionOf(rules))
{
    shortForm_ = rules;
}

Game::Game(GameDefinition definition) : definition_(std::move(definition))
{
    const auto& lines = definition_.lines;
    if (lines.empty() || lines.size() > 32)
        throw GameError("a pay table lists 1 to 32 hands");
    if (definition_.deckSize != 52 && definition_.deckSize != 53)
        throw GameError("a deck has 52 cards, or 53 with the joker");
    if ((definition_.deckSize == 53) != (definition_.wild == WildCards::Joker))
        throw GameError(definition_.deckSize == 53 ? "a 53rd card is the joker: a 53-card game has the joker wild"
                                                   : "the joker is a 53rd card: a joker game has 53 cards");
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const PayLine& line = lines[k];
        const std::string place = "line " + std::to_string(k + 1) + ": ";
        if (line.payout < 0 || line.payout > MaxPayout)
            throw GameError(place + "a payout is 0 to " + std::to_string(MaxPayout));
        if ((line.ranks & ~AllRankBits) != 0 || line.ranks == 0 || (line.kickers & ~AllRankBits) != 0 || line.kickers == 0)
            throw GameError(place + "no ranks");
        const bool wildHand = line.kind == HandKind::NaturalRoyalFlush || line.kind == HandKind::WildRoyalFlush ||
                              line.kind == HandKind::FourDeuces || line.kind == HandKind::FiveOfAKind;
        if (wildHand && definition_.wild == WildCards::None)
            throw GameError(place + HandKindName(line.kind) + " in a game without wild cards");
        if (line.kind == HandKind::FourDeuces && definition_.wild != WildCards::Deuces)
            throw GameError(place + "four deuces in a game whose wild cards are not the deuces");
        for (std::size_t j = 0; j < k; ++j)
            if (lines[j].SameHands(line))
                throw GameError(place + "the same hands as line " + std::to_string(j + 1));
    }
    Build();
}

int Game::KeyIndex(int wild, const int* naturalRanks, bool flush) noexcept
{
    int pattern = 0;
    for (int i = 0; i < 5 - wild; ++i)
        pattern += static_cast<int>(BinomialTable[static_cast<std::size_t>(naturalRanks[i] + i)][static_cast<std::size_t>(i + 1)]);
    return KeyOffset[static_cast<std::size_t>(wild)] + 2 * pattern + (flush ? 1 : 0);
}

void Game::Build()
{
    const auto& lines = definition_.lines;
    for (const PayLine& line : lines)
        pay_.push_back(line.payout);
    pay_.push_back(0);  // nothing
    wildCount_ = definition_.wild == WildCards::Deuces ? 4 : definition_.wild == WildCards::Joker ? 1 : 0;

    // The first line describing each made hand, without and with a wild card in it.
    const int nothing = Nothing();
    std::array<std::array<std::array<std::array<std::uint8_t, RankCount>, RankCount>, MadeCount>, 2> first{};
    for (int withWild = 0; withWild < 2; ++withWild)
        for (int made = 0; made < MadeCount; ++made)
            for (int rank = 0; rank < RankCount; ++rank)
                for (int kicker = 0; kicker < RankCount; ++kicker) {
                    const MadeHand hand{static_cast<Made>(made), rank, kicker};
                    int line = 0;
                    while (line < nothing && !Describes(lines[static_cast<std::size_t>(line)], hand, withWild != 0))
                        ++line;
                    first[withWild][made][rank][kicker] = static_cast<std::uint8_t>(line);
                }
    // The first four-deuces line, by the fifth card's rank.
    std::array<int, RankCount> fourDeucesBy{};
    fourDeucesBy.fill(nothing);
    for (int line = nothing - 1; line >= 0; --line)
        if (lines[static_cast<std::size_t>(line)].kind == HandKind::FourDeuces)
            for (int rank = 0; rank < RankCount; ++rank)
                if (lines[static_cast<std::size_t>(line)].kickers >> rank & 1u)
                    fourDeucesBy[static_cast<std::size_t>(rank)] = line;

    judge_.assign(static_cast<std::size_t>(KeyOffset[MaxWild + 1]), static_cast<std::uint8_t>(nothing));
    for (int wild = 0; wild <= wildCount_; ++wild) {
        const int others = 5 - wild;
        std::array<int, 5> natural{};
        std::array<int, 5> chosen{};
        std::array<int, 5> all{};
        // Every multiset of the other ranks, then every choice of ranks for the wild cards: the
        // suits follow (all of the other cards' suit, or another where that makes the hand).
        auto judge = [&](bool flush) {
            int best = nothing;
            auto choose = [&](auto& self, int filled, int fromRank) -> void {
                if (filled == wild) {
                    std::merge(natural.begin(), natural.begin() + others, chosen.begin(), chosen.begin() + wild,
                               all.begin());
                    // Wild cards can always take a suit that breaks a flush; only with the others of
                    // one suit can they make one.
                    for (int suited = 0; suited < 2; ++suited) {
                        if (suited == 1 ? !flush : (wild == 0 && flush))
                            continue;
                        const MadeHand hand = Classify(all.data(), suited == 1);
                        best = std::min<int>(best, first[wild > 0][static_cast<int>(hand.made)][hand.rank][hand.kicker]);
                    }
                    return;
                }
                for (int rank = fromRank; rank < RankCount; ++rank) {
                    chosen[static_cast<std::size_t>(filled)] = rank;
                    self(self, filled + 1, rank);
                }
            };
            choose(choose, 0, 0);
            if (wild == 4)
                best = std::min(best, fourDeucesBy[static_cast<std::size_t>(natural[0])]);
            return best;
        };
        auto pick = [&](auto& self, int filled, int fromRank) -> void {
            if (filled == others) {
                for (int flush = 0; flush < 2; ++flush)
                    judge_[static_cast<std::size_t>(KeyIndex(wild, natural.data(), flush == 1))] =
                        static_cast<std::uint8_t>(judge(flush == 1));
                return;
            }
            for (int rank = fromRank; rank < RankCount; ++rank) {
                if (!(NaturalRanks() >> rank & 1u))
                    continue;
                // At most four of a rank among the natural cards.
                if (filled >= 4 && natural[static_cast<std::size_t>(filled - 4)] == rank)
                    continue;
                natural[static_cast<std::size_t>(filled)] = rank;
                self(self, filled + 1, rank);
            }
        };
        pick(pick, 0, 0);
    }

    const int unseen = Unseen();
    evScale_ = 1;
    for (int drawn = 0; drawn <= 5; ++drawn)
        evScale_ = std::lcm(evScale_, Binomial(unseen, drawn));
    for (int kept = 0; kept <= 5; ++kept)
        evScaleByKept_[static_cast<std::size_t>(kept)] = evScale_ / Binomial(unseen, 5 - kept);
    handCount_ = Binomial(DeckSize(), 5);

    // The short form where the definition is one: the nine hands of the table in their order.
    if (!shortForm_ && definition_.deckSize == 52 && definition_.wild == WildCards::None && lines.size() == 9) {
        const GameDefinition plain = DefinitionOf(PayRules{});
        bool same = true;
        for (std::size_t k = 0; k + 1 < lines.size(); ++k)
            same = same && lines[k].SameHands(plain.lines[k]);
        const PayLine& pair = lines.back();
        const int lowest = std::countr_zero(pair.ranks);
        same = same && pair.kind == HandKind::Pair && pair.ranks == HighRankBits(lowest);
        if (same) {
            PayRules rules;
            for (std::size_t k = 0; k < lines.size(); ++k)
                rules.payouts[k] = lines[k].payout;
            rules.minPair = lowest;
            shortForm_ = rules;
        }
    }
}

std::string Game::LineName(int line) const
{
    return line == Nothing() ? std::string("nothing") : definition_.lines[static_cast<std::size_t>(line)].name;
}

int Game::CodeOfLine(int line) const noexcept
{
    if (line >= PayRowCount)
        return line == Nothing() ? Code(HandCode::NoHand) : OnePairCode;
    return Code(PayRowCode(line));
}

int Game::JudgeCards(const FiveCards& cards) const noexcept
{
    FiveCards sorted = cards;
    std::sort(sorted.begin(), sorted.end());
    return JudgeSorted(sorted);
}

int Game::JudgeSorted(const FiveCards& sorted) const noexcept
{
    int ranks[5] = {};
    int wild = 0;
    int others = 0;
    unsigned suits = 0;
    for (Card card : sorted) {
        if (IsWild(card)) {
            ++wild;
            continue;
        }
        ranks[others++] = RankIndex(card);
        suits |= 1u << SuitIndex(card);
    }
    return Judge(wild, ranks, std::popcount(suits) <= 1);
}

}  // namespace odds
