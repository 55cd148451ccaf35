#include "Chart.h"

#include "GameWalk.h"
#include "InputFile.h"

#include <algorithm>
#include <bit>
#include <fmt/format.h>
#include <unordered_set>

namespace odds {

namespace {

constexpr unsigned AllRanks = (1u << RankCount) - 1;
constexpr unsigned RoyalRanks = AllRanks & ~((1u << Ten) - 1);

// The ten straights as rank masks: A-2-3-4-5 (the ace low), 2-6, ..., 10-J-Q-K-A.
constexpr std::array<unsigned, 10> Straights = [] {
    std::array<unsigned, 10> windows{};
    windows[0] = (1u << Ace) | 0xFu;
    for (int low = 0; low < 9; ++low)
        windows[static_cast<std::size_t>(low + 1)] = 0x1Fu << low;
    return windows;
}();

// How many of the ten straights contain each rank mask.
const std::array<std::uint8_t, 1u << RankCount> StraightsFitted = [] {
    std::array<std::uint8_t, 1u << RankCount> fitted{};
    for (unsigned mask = 0; mask <= AllRanks; ++mask)
        for (unsigned window : Straights)
            fitted[mask] += (mask & ~window) == 0 ? 1 : 0;
    return fitted;
}();

// The ranks in each rank mask. std::popcount is a library call on the baseline x86-64 the package
// is built for, and a deal's 31 card sets ask it several times each, millions of deals a chart:
// one load from a table is faster.
const std::array<std::uint8_t, 1u << RankCount> RanksIn = [] {
    std::array<std::uint8_t, 1u << RankCount> count{};
    for (unsigned mask = 1; mask <= AllRanks; ++mask)
        count[mask] = static_cast<std::uint8_t>(count[mask & (mask - 1)] + 1);
    return count;
}();

// Each mask of up to five ranks as a number with one hex digit per rank, padded to five digits:
// its ranks highest first (high), or lowest first counted down from 15 (low). Between two sets of
// one size the larger number holds the higher ranks (or the lower).
struct RankOrderKeys {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};
const std::array<RankOrderKeys, 1u << RankCount> OrderKeys = [] {
    std::array<RankOrderKeys, 1u << RankCount> keys{};
    for (unsigned mask = 1; mask <= AllRanks; ++mask) {
        const int size = RanksIn[mask];
        if (size > 5)
            continue;
        RankOrderKeys& key = keys[mask];
        for (unsigned bits = mask; bits != 0; bits &= bits - 1)
            key.low = key.low << 4 | (15u - static_cast<unsigned>(std::countr_zero(bits)));
        for (unsigned bits = mask; bits != 0;) {
            const int top = 31 - std::countl_zero(bits);
            key.high = key.high << 4 | static_cast<unsigned>(top);
            bits &= ~(1u << top);
        }
        key.high <<= 4 * (5 - size);
        key.low <<= 4 * (5 - size);
    }
    return keys;
}();

bool OneBit(unsigned bits) noexcept
{
    return bits != 0 && (bits & (bits - 1)) == 0;
}

constexpr std::array<std::string_view, MadeHandCount> MadeNames{"royal flush",     "straight flush", "four of a kind",
                                                                "full house",      "flush",          "straight",
                                                                "three of a kind", "two pair"};

unsigned HighRanks(int minPair) noexcept
{
    return AllRanks & ~((1u << minPair) - 1);
}

}  // namespace

ChartError::ChartError(std::string fileName, int lineNumber, const std::string& message)
    : std::runtime_error(lineNumber > 0 ? fmt::format("{}:{}: {}", fileName, lineNumber, message)
                                        : fmt::format("{}: {}", fileName, message)),
      file(std::move(fileName)), line(lineNumber)
{
}

std::string_view TierName(Tier tier) noexcept
{
    return tier == Tier::Beginner ? "beginner" : tier == Tier::Intermediate ? "intermediate" : "expert";
}

std::optional<Tier> ParseTier(std::string_view name) noexcept
{
    for (Tier tier : {Tier::Beginner, Tier::Intermediate, Tier::Expert})
        if (TierName(tier) == name)
            return tier;
    return std::nullopt;
}

std::string DealName(const FiveCards& hand)
{
    FiveCards sorted = hand;
    std::sort(sorted.begin(), sorted.end());
    return KeptCardsText(sorted, 31u, "");
}

// ---------------------------------------------------------------------------------------------
// Applying rules to a deal

ChartGame ChartGame::ShortForm(int minPair)
{
    ChartGame game;
    game.minPair = minPair;
    game.name = DefinitionOf(PayRules{TablePayouts, minPair}).name;
    return game;
}

ChartGame ChartGame::Of(const Game& game)
{
    ChartGame chart;
    chart.name = game.Definition().name;
    chart.wild = game.Definition().wild;
    if (const auto& shortForm = game.ShortForm()) {
        chart.minPair = shortForm->minPair;
        return chart;
    }
    // High cards are those of the lowest pair that pays; a game paying no pair has none.
    chart.minPair = RankCount;
    for (const PayLine& line : game.Definition().lines)
        if (line.kind == HandKind::Pair)
            chart.minPair = std::min(chart.minPair, std::countr_zero(line.ranks));
    chart.game = std::make_shared<const Game>(game);
    return chart;
}

std::string_view ChartGame::WildWord() const noexcept
{
    return wild == WildCards::Deuces ? "deuce" : wild == WildCards::Joker ? "joker" : "";
}

HandView::HandView(const FiveCards& hand, int minPair) noexcept : hand_(hand), highRanks_(HighRanks(minPair))
{
    Build(hand);
}

HandView::HandView(const FiveCards& hand, const ChartGame& game) noexcept
    : hand_(hand), game_(game.game.get()), highRanks_(HighRanks(game.minPair))
{
    for (int k = 0; k < 5; ++k) {
        const bool wild = game.wild == WildCards::Deuces ? RankIndex(hand[k]) == 0
                                                          : game.wild == WildCards::Joker && hand[k] == Joker;
        if (wild)
            wildPositions_ |= 1u << k;
    }
    wildCount_ = std::popcount(wildPositions_);
    Build(hand);
}

void HandView::Build(const FiveCards& hand) noexcept
{
    // Only the natural cards have ranks and suits for the rules; the wild cards go with every set.
    unsigned suits = 0;
    for (int k = 0; k < 5; ++k) {
        if (wildPositions_ >> k & 1u)
            continue;
        const int rank = RankIndex(hand[k]);
        ++rankCount_[rank];
        rankPositions_[rank] |= 1u << k;
        rankSet_ |= 1u << rank;
        suits |= 1u << SuitIndex(hand[k]);
    }
    flush_ = OneBit(suits);
    straight_ = RanksIn[rankSet_] == 5 && StraightsFitted[rankSet_] > 0;

    // Each set from the set without its lowest position. Only sets of distinct ranks go further:
    // every rule that holds a set asks for distinct ranks (a suited set has them).
    std::array<unsigned, SuitCount> suitRanks{};  // the ranks dealt in each suit
    for (int k = 0; k < 5; ++k)
        if (!(wildPositions_ >> k & 1u))
            suitRanks[SuitIndex(hand[k])] |= 1u << RankIndex(hand[k]);
    std::array<unsigned, 32> heldSuits{};
    std::array<int, 32> naturals{};
    for (unsigned m = 1; m < 32; ++m) {
        SetInfo& set = sets_[m];
        const SetInfo& smaller = sets_[m & (m - 1)];
        const int k = std::countr_zero(m);
        const bool wild = wildPositions_ >> k & 1u;
        const int rank = wild ? 0 : RankIndex(hand[k]);
        heldSuits[m] = heldSuits[m & (m - 1)] | (wild ? 0u : 1u << SuitIndex(hand[k]));
        naturals[m] = naturals[m & (m - 1)] + (wild ? 0 : 1);
        set.size = smaller.size + 1;
        set.rankMask = smaller.rankMask | (wild ? 0u : 1u << rank);
        set.high = smaller.high + (wild ? 0 : static_cast<int>(highRanks_ >> rank & 1u));
        set.distinct = RanksIn[set.rankMask] == naturals[m];
        if (!set.distinct)
            continue;
        const int size = set.size;
        set.suited = heldSuits[m] == 0 || OneBit(heldSuits[m]);
        set.royal = (set.rankMask & ~RoyalRanks) == 0;
        set.allHigh = (set.rankMask & ~highRanks_) == 0;
        set.fits = StraightsFitted[set.rankMask];
        if (set.suited && heldSuits[m] != 0) {
            set.flushPenaltyRanks = suitRanks[static_cast<std::size_t>(std::countr_zero(heldSuits[m]))] & ~set.rankMask;
            set.flushPenalty = RanksIn[set.flushPenaltyRanks];
        }
        if (set.fits > 0)
            for (int j = 0; j < 5; ++j) {
                if ((m >> j & 1u) || (wildPositions_ >> j & 1u))
                    continue;
                const unsigned rankBit = 1u << RankIndex(hand[j]);
                if (!(set.rankMask & rankBit) && StraightsFitted[set.rankMask | rankBit] > 0)
                    ++set.straightPenalty;
            }
        // Among the sets one rule describes: the highest ranks (or the lowest) first, then a suited
        // set, then fewer discarded cards of its suit, then lower ones; what is left is a tie only
        // a renaming of the suits tells apart, and the lower positions take it.
        const RankOrderKeys& keys = OrderKeys[set.rankMask];
        const std::uint64_t rest = (set.suited ? 1ull : 0ull) << 21 |
                                   static_cast<std::uint64_t>(7 - set.flushPenalty) << 18 |
                                   static_cast<std::uint64_t>(AllRanks - set.flushPenaltyRanks) << 5 | (31u - m);
        set.order = keys.high << 22 | rest;
        set.orderLowest = keys.low << 22 | rest;
        // With wild cards every set holds them all: the others are no sets the rules see.
        if ((m & wildPositions_) != wildPositions_)
            continue;
        distinctBySize_[size] |= 1u << m;
        if (set.suited)
            suitedBySize_[size] |= 1u << m;
        if (set.fits > 0)
            straightBySize_[size] |= 1u << m;
    }
    if (wildPositions_ != 0)
        for (unsigned m = 1; m < 32; ++m)
            if ((m & wildPositions_) != wildPositions_) {
                sets_[m].distinct = false;
                sets_[m].size = 0;
            }
}

bool HandView::Takes(const Rule& rule, const SetInfo& set) noexcept
{
    if (set.size != rule.size)
        return false;
    switch (rule.kind) {
    case Rule::Kind::RoyalDraw:
        if (!set.suited || !set.royal)
            return false;
        break;
    case Rule::Kind::FlushDraw:
        if (!set.suited)
            return false;
        break;
    case Rule::Kind::StraightFlushDraw:
        if (!set.suited || set.fits == 0 || (rule.fits >= 0 && set.fits != rule.fits))
            return false;
        break;
    case Rule::Kind::StraightDraw:
        if (set.fits == 0 || (rule.fits >= 0 && set.fits != rule.fits))
            return false;
        break;
    case Rule::Kind::Ranks:
        // The unused choices are 0, which only a set of wild cards alone would be.
        if (!set.distinct || set.rankMask == 0 ||
            (set.rankMask != rule.ranks &&
             std::find(rule.orRanks.begin(), rule.orRanks.end(), set.rankMask) == rule.orRanks.end()))
            return false;
        break;
    case Rule::Kind::HighCards:
        if (!set.distinct || !set.allHigh)
            return false;
        break;
    default:
        return false;
    }
    if (rule.suited >= 0 && set.suited != (rule.suited == 1))
        return false;
    if (rule.high >= 0 && set.high != rule.high)
        return false;
    if (rule.flushPenalty >= 0 && (set.flushPenalty > 0) != (rule.flushPenalty == 1))
        return false;
    if (rule.straightPenalty >= 0 && (set.straightPenalty > 0) != (rule.straightPenalty == 1))
        return false;
    return true;
}

bool HandView::CanTake(const Rule& rule, const ChartGame& game)
{
    if (game.wild == WildCards::None)
        return CanTake(rule, game.minPair);
    // With wild cards held by every set, a rule's qualifiers are checked on the deals themselves
    // only where they cannot be met at all.
    const int most = game.wild == WildCards::Deuces ? 4 : 1;
    return rule.wild <= most && (rule.kind == Rule::Kind::Discard || rule.wild <= std::max(rule.size, 5));
}

bool HandView::CanTake(const Rule& rule, int minPair)
{
    const unsigned highRanks = HighRanks(minPair);
    switch (rule.kind) {
    case Rule::Kind::Made:
    case Rule::Kind::Line:
    case Rule::Kind::Wild:
    case Rule::Kind::Discard:
        return true;
    case Rule::Kind::Pair:  // "low pair" where every pair pays names no rank
        return (rule.ranks & AllRanks) != 0;
    case Rule::Kind::HighCards:
        if (rule.size > std::popcount(highRanks))
            return false;
        break;
    default:
        break;
    }
    // Without qualifiers every draw, rank list and high cards rule the reader takes is dealt somewhere.
    if (rule.suited < 0 && rule.fits < 0 && rule.high < 0 && !rule.HasPenalty())
        return true;
    for (unsigned rankMask = 1; rankMask <= AllRanks; ++rankMask) {
        if (std::popcount(rankMask) != rule.size)
            continue;
        SetInfo set;
        set.rankMask = rankMask;
        set.size = rule.size;
        set.distinct = true;
        set.royal = (rankMask & ~RoyalRanks) == 0;
        set.allHigh = (rankMask & ~highRanks) == 0;
        set.fits = StraightsFitted[rankMask];
        set.high = std::popcount(rankMask & highRanks);
        // The discards a deal can have beside these ranks: a rank not held that fits a straight
        // with them is a straight penalty; the other cards (3 more of each held rank, 4 of each
        // rank that fits none) are not. One held card is always suited.
        int fitting = 0, quiet = 3 * rule.size;
        for (int rank = 0; rank < RankCount; ++rank)
            if (!(rankMask >> rank & 1u))
                StraightsFitted[rankMask | 1u << rank] > 0 ? ++fitting : quiet += 4;
        const int discarded = 5 - rule.size;
        for (unsigned features = 0; features < 8; ++features) {
            set.suited = features & 4u;
            set.flushPenalty = static_cast<int>(features >> 1 & 1u);
            set.straightPenalty = static_cast<int>(features & 1u);
            const bool fp = set.flushPenalty, sp = set.straightPenalty;
            bool dealt = (set.suited || rule.size > 1) && (set.suited || !fp) && (!sp || fitting > 0);
            // No straight penalty with a flush penalty: a card of the held suit of a rank that fits
            // none; with none, every discard off the held suit and quiet (3 of each quiet rank).
            if (!sp && fp)
                dealt = dealt && quiet - 3 * rule.size > 0;
            if (!sp && !fp)
                dealt = dealt && (set.suited ? 3 * rule.size + (quiet - 3 * rule.size) / 4 * 3 : quiet) >= discarded;
            if (dealt && Takes(rule, set))
                return true;
        }
    }
    return false;
}

std::optional<unsigned> HandView::MadeHold(MadeHand made) const noexcept
{
    auto ofCount = [&](int count) -> unsigned {
        unsigned positions = 0;
        for (int rank = 0; rank < RankCount; ++rank)
            if (rankCount_[rank] == count)
                positions |= rankPositions_[rank];
        return positions;
    };
    switch (made) {
    case MadeHand::RoyalFlush:
        return flush_ && rankSet_ == RoyalRanks ? std::optional<unsigned>(31) : std::nullopt;
    case MadeHand::StraightFlush:
        return flush_ && straight_ ? std::optional<unsigned>(31) : std::nullopt;
    case MadeHand::FourOfAKind:
        if (const unsigned four = ofCount(4))
            return four;
        return std::nullopt;
    case MadeHand::FullHouse:
        return ofCount(3) && ofCount(2) ? std::optional<unsigned>(31) : std::nullopt;
    case MadeHand::Flush:
        return flush_ ? std::optional<unsigned>(31) : std::nullopt;
    case MadeHand::Straight:
        return straight_ ? std::optional<unsigned>(31) : std::nullopt;
    case MadeHand::ThreeOfAKind:  // a full house is not three of a kind
        if (const unsigned three = ofCount(3); three != 0 && ofCount(2) == 0)
            return three;
        return std::nullopt;
    case MadeHand::TwoPair: {
        const unsigned pairs = ofCount(2);
        return std::popcount(pairs) == 4 ? std::optional<unsigned>(pairs) : std::nullopt;
    }
    }
    return std::nullopt;
}

std::optional<unsigned> HandView::PairHold(const Rule& rule) const noexcept
{
    for (int i = 0; i < RankCount; ++i) {
        const int rank = rule.lowest ? i : RankCount - 1 - i;
        if (rankCount_[rank] == 2 && (rule.ranks >> rank & 1u))
            return rankPositions_[rank] | wildPositions_;
    }
    return std::nullopt;
}

unsigned HandView::OfAKind(int count, unsigned ranks) const noexcept
{
    int best = -1;
    for (int rank = 0; rank < RankCount; ++rank)
        if ((ranks >> rank & 1u) && rankCount_[rank] + wildCount_ >= count &&
            (best < 0 || rankCount_[rank] >= rankCount_[best]))
            best = rank;
    return wildPositions_ | (best < 0 ? 0u : rankPositions_[best]);
}

std::optional<unsigned> HandView::LineHold(const Rule& rule) const noexcept
{
    const int line = game_->JudgeCards(hand_);
    if (!(rule.lines >> line & 1u) || line == game_->Nothing())
        return std::nullopt;
    // The cards that make the paying hand: all five, but the four of four of a kind (with no kicker
    // it pays for), the four deuces, the three of three of a kind, the two pairs and the pair.
    const PayLine& paying = game_->Definition().lines[static_cast<std::size_t>(line)];
    switch (paying.kind) {
    case HandKind::FourDeuces:
        return paying.kickers == AllRankBits ? wildPositions_ : 31u;
    case HandKind::FourOfAKind:
        return paying.kickers == AllRankBits ? OfAKind(4, paying.ranks) : 31u;
    case HandKind::ThreeOfAKind:
        return OfAKind(3, AllRanks);
    case HandKind::TwoPair: {
        unsigned pairs = 0;
        for (int rank = 0; rank < RankCount; ++rank)
            if (rankCount_[rank] == 2)
                pairs |= rankPositions_[rank];
        return pairs;
    }
    case HandKind::Pair:
        return OfAKind(2, paying.ranks);
    default:
        return 31u;
    }
}

std::optional<unsigned> HandView::Hold(const Rule& rule) const noexcept
{
    std::uint32_t candidates = 0;
    const std::size_t size = static_cast<std::size_t>(std::clamp(rule.size, 0, 5));
    if (rule.wild >= 0 && rule.wild != wildCount_)
        return std::nullopt;
    switch (rule.kind) {
    case Rule::Kind::Discard:
        return 0u;
    case Rule::Kind::Line:
        return game_ != nullptr ? LineHold(rule) : std::nullopt;
    case Rule::Kind::Wild:
        return wildCount_ == rule.size ? std::optional<unsigned>(wildPositions_) : std::nullopt;
    case Rule::Kind::Made:
        for (int i = 0; i < rule.madeCount; ++i)
            if (const auto hold = MadeHold(rule.made[static_cast<std::size_t>(i)]))
                return hold;
        return std::nullopt;
    case Rule::Kind::Pair:
        return PairHold(rule);
    case Rule::Kind::RoyalDraw:
    case Rule::Kind::FlushDraw:
        candidates = suitedBySize_[size];
        break;
    case Rule::Kind::StraightFlushDraw:
        candidates = suitedBySize_[size] & straightBySize_[size];
        break;
    case Rule::Kind::StraightDraw:
        candidates = straightBySize_[size];
        break;
    case Rule::Kind::Ranks: {
        bool present = (rule.ranks & ~rankSet_) == 0;
        for (unsigned more : rule.orRanks)
            present = present || (more != 0 && (more & ~rankSet_) == 0);
        if (!present)
            return std::nullopt;
        candidates = distinctBySize_[size];
        break;
    } break;
    case Rule::Kind::HighCards:
        candidates = distinctBySize_[size];
        break;
    }
    std::optional<unsigned> best;
    std::uint64_t bestOrder = 0;
    for (; candidates != 0; candidates &= candidates - 1) {
        const unsigned m = static_cast<unsigned>(std::countr_zero(candidates));
        const SetInfo& set = sets_[m];
        if (!Takes(rule, set))
            continue;
        const std::uint64_t order = rule.lowest ? set.orderLowest : set.order;
        if (!best || order > bestOrder) {
            best = m;
            bestOrder = order;
        }
    }
    return best;
}

ChartDecision Chart::Decide(const HandView& view) const
{
    for (int i : live_)
        if (const auto hold = view.Hold(rules_[static_cast<std::size_t>(i)]))
            return {i, *hold};
    return {-1, 0};  // ParseChart makes sure every deal is decided
}

ChartDecision Chart::Decide(const FiveCards& hand) const
{
    return Decide(HandView(hand, game_));
}

namespace {

// The set kinds a rule's features are looked up by: size 1-5, suited, distinct, royal, all high,
// whether discarded cards are penalties, the straights fitted (0-5) and the high cards (0-5).
constexpr std::size_t FeatureKeys = 1u << 15;

}  // namespace

std::size_t RuleMatcher::FeatureKey(const HandView::SetInfo& set) noexcept
{
    // A set of wild cards alone fits all ten straights: as far as any rule asks, that is more than 5.
    return static_cast<std::size_t>(set.size) << 12 | static_cast<std::size_t>(std::min(set.fits, 7)) << 9 |
           static_cast<std::size_t>(set.high) << 6 | (set.suited ? 1u : 0u) << 5 | (set.distinct ? 1u : 0u) << 4 |
           (set.royal ? 1u : 0u) << 3 | (set.allHigh ? 1u : 0u) << 2 | (set.flushPenalty > 0 ? 1u : 0u) << 1 |
           (set.straightPenalty > 0 ? 1u : 0u);
}

RuleMatcher::RuleMatcher(std::vector<Rule> rules)
    : rules_(std::move(rules)), byFeatures_(FeatureKeys), byRanks_(AllRanks + 1)
{
    std::array<std::vector<int>, 6> bySize;
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        const Rule& rule = rules_[i];
        const int r = static_cast<int>(i);
        countsWild_ = countsWild_ || rule.wild >= 0;
        switch (rule.kind) {
        case Rule::Kind::Made:
        case Rule::Kind::Line:
        case Rule::Kind::Wild:
        case Rule::Kind::Pair:
        case Rule::Kind::Discard:
            direct_.push_back(r);
            break;
        case Rule::Kind::Ranks:
            byRanks_[rule.ranks].push_back(r);
            for (unsigned more : rule.orRanks)
                if (more != 0 && more != rule.ranks)
                    byRanks_[more].push_back(r);
            break;
        default:
            if (rule.size >= 1 && rule.size <= 5)
                bySize[static_cast<std::size_t>(rule.size)].push_back(r);
        }
    }
    // Each possible kind of set, and the rules that take it: Takes reads nothing but these features
    // for these rules.
    for (std::size_t key = 0; key < FeatureKeys; ++key) {
        HandView::SetInfo set;
        set.size = static_cast<int>(key >> 12);
        set.fits = static_cast<int>(key >> 9 & 7u);
        set.high = static_cast<int>(key >> 6 & 7u);
        set.suited = key >> 5 & 1u;
        set.distinct = key >> 4 & 1u;
        set.royal = key >> 3 & 1u;
        set.allHigh = key >> 2 & 1u;
        set.flushPenalty = static_cast<int>(key >> 1 & 1u);
        set.straightPenalty = static_cast<int>(key & 1u);
        if (set.size < 1 || set.size > 5 || set.high > set.size || FeatureKey(set) != key)
            continue;
        for (int r : bySize[static_cast<std::size_t>(set.size)])
            if (HandView::Takes(rules_[static_cast<std::size_t>(r)], set))
                byFeatures_[key].push_back(r);
    }
}

RuleMatcher::Scratch RuleMatcher::MakeScratch() const
{
    Scratch scratch;
    scratch.order.assign(rules_.size(), 0);
    scratch.set.assign(rules_.size(), 0);
    scratch.touched.reserve(rules_.size());
    return scratch;
}

// ---------------------------------------------------------------------------------------------
// Writing rules

namespace {

std::string RankList(unsigned ranks, std::string_view separator, std::string_view last)
{
    std::vector<std::string> names;
    for (int rank = RankCount - 1; rank >= 0; --rank)
        if (ranks >> rank & 1u)
            names.push_back(RankName(rank));
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? last : separator;
        text += names[i];
    }
    return text;
}

std::string Plural(int count, std::string_view word)
{
    return fmt::format("{} {}{}", count, word, count == 1 ? "" : "s");
}

}  // namespace

std::string FormatRule(const Rule& rule, int minPair)
{
    return FormatRule(rule, ChartGame::ShortForm(minPair));
}

namespace {

// "2 deuces", "no deuces", "the joker", "no joker".
std::string WildWords(const ChartGame& game, int count)
{
    if (game.wild == WildCards::Joker)
        return count == 0 ? "no joker" : "the joker";
    return count == 0 ? "no deuces" : Plural(count, "deuce");
}

}  // namespace

std::string FormatRule(const Rule& rule, const ChartGame& game)
{
    const int minPair = game.minPair;
    std::string text;
    const std::string wild = rule.wild >= 0 ? ", with " + WildWords(game, rule.wild) : std::string();
    switch (rule.kind) {
    case Rule::Kind::Discard:
        return "discard everything";
    case Rule::Kind::Wild:
        return WildWords(game, rule.size);
    case Rule::Kind::Line:
        for (int line = 0; game.game && line < game.game->LineCount(); ++line)
            if (rule.lines >> line & 1u)
                text += (text.empty() ? "" : ", ") + game.game->LineName(line);
        return text + wild;
    case Rule::Kind::Made:
        for (int i = 0; i < rule.madeCount; ++i)
            text += (i > 0 ? ", " : "") +
                    std::string(MadeNames[static_cast<std::size_t>(rule.made[static_cast<std::size_t>(i)])]);
        return text + wild;
    case Rule::Kind::Pair:
        if (rule.ranks == AllRanks)
            text = "pair";
        else if (minPair > 0 && rule.ranks == HighRanks(minPair))
            text = "high pair";
        else if (rule.ranks == (AllRanks & ~HighRanks(minPair)))
            text = "low pair";  // no rank at all where every pair pays: refused as read
        else if (rule.ranks == 0)
            text = "pair of no rank";  // no chart says it; a rule made by hand may
        else
            text = "pair of " + RankList(rule.ranks, ", ", " or ");
        return (rule.lowest ? text + ", lowest first" : text) + wild;
    case Rule::Kind::RoyalDraw:
        text = fmt::format("{} to a royal flush", rule.size);
        break;
    case Rule::Kind::StraightFlushDraw:
        text = fmt::format("{} to a straight flush", rule.size);
        break;
    case Rule::Kind::FlushDraw:
        text = fmt::format("{} to a flush", rule.size);
        break;
    case Rule::Kind::StraightDraw:
        text = fmt::format("{} to a straight", rule.size);
        break;
    case Rule::Kind::Ranks: {
        text = RankList(rule.ranks, " ", " ");
        int count = 0;
        for (unsigned more : rule.orRanks)
            count += more != 0 ? 1 : 0;
        for (int i = 0; i < count; ++i)
            text += (i + 1 == count ? " or " : ", ") + RankList(rule.orRanks[static_cast<std::size_t>(i)], " ", " ");
        break;
    }
    case Rule::Kind::HighCards:
        text = fmt::format("{} {}high card{}", rule.size, rule.lowest ? "lowest " : "", rule.size == 1 ? "" : "s");
        break;
    }
    if (rule.suited >= 0)
        text += rule.suited ? " suited" : " unsuited";
    if (rule.fits >= 0)
        text += ", fitting " + Plural(rule.fits, "straight");
    if (rule.high >= 0)
        text += rule.high == 0 ? ", with no high cards" : ", with " + Plural(rule.high, "high card");
    auto penalty = [&](int value, std::string_view what) {
        text += fmt::format(", {} {} penalty", value ? "a" : "no", what);
    };
    if (rule.flushPenalty >= 0)
        penalty(rule.flushPenalty, "flush");
    if (rule.straightPenalty >= 0)
        penalty(rule.straightPenalty, "straight");
    return text + wild;
}

// ---------------------------------------------------------------------------------------------
// Reading rules

namespace {

class RuleReader {
public:
    RuleReader(std::string_view line, const ChartGame& game, bool allowPenalties)
        : game_(game), minPair_(game.minPair), allowPenalties_(allowPenalties)
    {
        if (game.game)
            for (int line = 0; line < game.game->LineCount(); ++line) {
                std::string name = game.game->LineName(line);
                for (char& c : name)
                    c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c == ',' ? ' ' : c;
                lineNames_.push_back(name);
            }
        std::string word;
        bool comma = false;
        for (char c : line) {
            const bool separator = c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\v' || c == '\f';
            if (separator) {
                if (!word.empty()) {
                    words_.push_back(std::move(word));
                    commaBefore_.push_back(comma);
                    comma = false;
                }
                word.clear();
                comma = comma || c == ',';
                continue;
            }
            word += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        if (!word.empty()) {
            words_.push_back(std::move(word));
            commaBefore_.push_back(comma);
        }
    }

    Rule Read()
    {
        Rule rule;
        if (Accept("discard")) {
            Expect("everything");
            ReadQualifiers(rule);
        } else if (!lineNames_.empty() && IsLineStart()) {
            rule.kind = Rule::Kind::Line;
            ReadLineList(rule);
            ReadQualifiers(rule);
        } else if (WildRuleHere()) {
            rule.kind = Rule::Kind::Wild;
            rule.size = ReadWildCount();
            if (rule.size == 0)
                throw Error("a rule of wild cards holds 1 or more");
            ReadQualifiers(rule);
        } else if (lineNames_.empty() && IsMadeStart()) {
            rule.kind = Rule::Kind::Made;
            ReadMadeList(rule);
        } else if (Accept("pair")) {
            rule.kind = Rule::Kind::Pair;
            rule.ranks = AllRanks;
            if (Accept("of"))
                rule.ranks = ReadRankList(true);
            ReadQualifiers(rule);
        } else if ((Peek() == "high" || Peek() == "low") && Peek(1) == "pair") {
            rule.kind = Rule::Kind::Pair;
            rule.ranks = Next() == "high" ? HighRanks(minPair_) : AllRanks & ~HighRanks(minPair_);
            Next();
            ReadQualifiers(rule);
        } else if (Number(Peek()) && Peek(1) == "to") {
            rule.size = *Number(Next());
            Next();
            if (!Accept("a"))
                Accept("an");
            if (Accept("royal")) {
                Expect("flush");
                rule.kind = Rule::Kind::RoyalDraw;
            } else if (Accept("straight")) {
                rule.kind = Accept("flush") ? Rule::Kind::StraightFlushDraw : Rule::Kind::StraightDraw;
            } else if (Accept("flush")) {
                rule.kind = Rule::Kind::FlushDraw;
            } else {
                Fail();
            }
            if (rule.size < 2 || rule.size > 4)
                throw Error(fmt::format("a draw holds 2 to 4 cards, not {}", rule.size));
            ReadQualifiers(rule);
        } else if (Number(Peek()) && (Peek(1) == "high" || Peek(1) == "lowest")) {
            rule.kind = Rule::Kind::HighCards;
            rule.size = *Number(Next());
            rule.lowest = Accept("lowest");
            Expect("high");
            if (!Accept("card"))
                Expect("cards");
            if (rule.size < 1 || rule.size > 4)
                throw Error(fmt::format("high cards are held 1 to 4 at a time, not {}", rule.size));
            ReadQualifiers(rule);
        } else if (RankHere(false)) {
            rule.kind = Rule::Kind::Ranks;
            ReadRankChoices(rule);
            ReadQualifiers(rule);
        } else {
            Fail();
        }
        if (at_ < words_.size())
            Fail();
        if (!HandView::CanTake(rule, game_))
            throw Error(fmt::format("'{}' describes no cards of any deal", FormatRule(rule, game_)));
        return rule;
    }

    struct Failure {
        std::string message;
    };

private:
    static Failure Error(std::string message) { return Failure{std::move(message)}; }

    std::string_view Peek(std::size_t ahead = 0) const
    {
        return at_ + ahead < words_.size() ? std::string_view(words_[at_ + ahead]) : std::string_view();
    }
    std::string_view Next()
    {
        if (at_ >= words_.size())
            Fail();
        return words_[at_++];
    }
    bool Accept(std::string_view word)
    {
        if (Peek() != word || at_ >= words_.size())
            return false;
        ++at_;
        return true;
    }
    void Expect(std::string_view word)
    {
        if (!Accept(word))
            Fail();
    }
    [[noreturn]] void Fail() const
    {
        if (at_ >= words_.size())
            throw Error(words_.empty() ? "empty rule"
                                       : fmt::format("the rule ends too soon after '{}'",
                                                     ShownText(words_.back(), QuotedCharacters)));
        throw Error(fmt::format("unknown word '{}'", ShownText(words_[at_], QuotedCharacters)));
    }

    static std::optional<int> Number(std::string_view word)
    {
        static constexpr std::array<std::string_view, 6> Words{"zero", "one", "two", "three", "four", "five"};
        for (int n = 0; n <= 5; ++n)
            if (word == Words[static_cast<std::size_t>(n)])
                return n;
        if (word.size() == 1 && word[0] >= '0' && word[0] <= '9')
            return word[0] - '0';
        return std::nullopt;
    }

    static std::optional<int> RankOf(std::string_view word, bool plural)
    {
        static constexpr std::array<std::pair<std::string_view, int>, 5> Names{
            {{"ace", Ace}, {"king", 11}, {"queen", 10}, {"jack", 9}, {"ten", Ten}}};
        for (const auto& [name, rank] : Names)
            if (word == name)
                return rank;
        if (word.size() <= 2)
            if (const auto rank = ParseRank(word))
                return rank;
        if (plural && word.size() >= 2 && word.back() == 's')
            return RankOf(word.substr(0, word.size() - 1), false);
        return std::nullopt;
    }

    // A rank where a rank may stand: "a" before "flush" or "straight" is the article of a penalty
    // ("K Q, a straight penalty"), not the ace.
    std::optional<int> RankHere(bool plural) const
    {
        if (Peek() == "a" && (Peek(1) == "flush" || Peek(1) == "straight"))
            return std::nullopt;
        return RankOf(Peek(), plural);
    }

    unsigned ReadRankList(bool plural)
    {
        unsigned ranks = 0;
        while (at_ < words_.size()) {
            if ((Peek() == "or" || Peek() == "and") && plural) {
                ++at_;
                continue;
            }
            const auto rank = RankHere(plural);
            if (!rank)
                break;
            if (ranks >> *rank & 1u)
                throw Error(fmt::format("rank {} is listed twice", RankName(*rank)));
            ranks |= 1u << *rank;
            ++at_;
        }
        if (ranks == 0)
            Fail();
        return ranks;
    }

    // "K Q J", or choices of the same size: "J 10, Q 10 or K 10", the last after "or". Without
    // commas the ranks before the last choice split into sets of its size, in order; where commas
    // are written they must fall between those sets ("A K, Q or J" is a slip, not four choices).
    void ReadRankChoices(Rule& rule)
    {
        std::vector<int> ranks;
        std::vector<bool> breakBefore;  // a comma or "or" before this rank
        std::size_t lastChoice = 0;     // where the choice after the last "or" starts
        bool anyOr = false, anyComma = false;
        while (true) {
            bool orHere = false;
            if (Peek() == "or" && !ranks.empty()) {
                ++at_;
                orHere = anyOr = true;
                lastChoice = ranks.size();
                if (!RankHere(false))
                    Fail();
            }
            const auto rank = RankHere(false);
            if (!rank)
                break;
            const bool comma = !ranks.empty() && commaBefore_[at_];
            anyComma = anyComma || comma;
            breakBefore.push_back(orHere || comma);
            ranks.push_back(*rank);
            ++at_;
        }
        if (ranks.empty())
            Fail();
        const std::size_t size = ranks.size() - lastChoice;
        if (size > 4)
            throw Error("a rank list holds at most four ranks");
        bool even = ranks.size() % size == 0;
        for (std::size_t i = 1; i < ranks.size() && anyOr; ++i) {
            const bool split = i % size == 0;
            if (breakBefore[i] ? !split : split && anyComma)
                even = false;
        }
        if (!even)
            throw Error(fmt::format("each choice of ranks lists as many ranks as the last ({}), with commas "
                                    "between choices",
                                    size));
        if (ranks.size() / size > rule.orRanks.size() + 1)
            throw Error(fmt::format("at most {} choices of ranks", rule.orRanks.size() + 1));
        std::vector<unsigned> sets;
        for (std::size_t i = 0; i < ranks.size(); i += size) {
            unsigned set = 0;
            for (std::size_t k = i; k < i + size; ++k) {
                if (set >> ranks[k] & 1u)
                    throw Error(fmt::format("rank {} is listed twice", RankName(ranks[k])));
                set |= 1u << ranks[k];
            }
            if (std::find(sets.begin(), sets.end(), set) != sets.end())
                throw Error("a choice of ranks is listed twice");
            sets.push_back(set);
        }
        rule.ranks = sets.front();
        for (std::size_t i = 1; i < sets.size(); ++i)
            rule.orRanks[i - 1] = sets[i];
        rule.size = static_cast<int>(size);
    }

    // "2 deuces", "1 deuce", "no deuces", "the joker", "no joker": how many wild cards.
    bool WildWordAt(std::size_t from) const
    {
        const std::string_view first = Peek(from), second = Peek(from + 1);
        const bool deuces = second == "deuce" || second == "deuces";
        return ((first == "no" || Number(first)) && deuces) || ((first == "the" || first == "no") && second == "joker");
    }
    bool WildRuleHere() const { return WildWordAt(0); }
    int ReadWildCount()
    {
        const std::string_view first = Next();
        const std::string_view second = Next();
        const bool joker = second == "joker";
        if (game_.wild != (joker ? WildCards::Joker : WildCards::Deuces))
            throw Error(fmt::format("'{} {}' is for a game with {} wild, and this one has {}", first, second,
                                    joker ? "the joker" : "the deuces",
                                    game_.wild == WildCards::None ? "no wild card" : "others"));
        const int count = first == "no" ? 0 : first == "the" ? 1 : *Number(first);
        if (count > (joker ? 1 : 4))
            throw Error(fmt::format("a deal has at most {} {}", joker ? 1 : 4, joker ? "joker" : "deuces"));
        if (!joker && (count == 1) != (second == "deuce"))
            throw Error(fmt::format("'{} {}': 1 deuce, 2 deuces", first, second));
        return count;
    }

    bool IsLineStart() const
    {
        for (const std::string& name : lineNames_)
            if (MadeAt(at_, name))
                return true;
        return false;
    }

    void ReadLineList(Rule& rule)
    {
        while (at_ < words_.size()) {
            if (rule.lines != 0 && (Peek() == "or" || Peek() == "and") && IsLineAt(at_ + 1)) {
                ++at_;
                continue;
            }
            // The longest name first: "four aces with a 2-4 kicker" before "four aces".
            int found = -1;
            std::size_t length = 0;
            for (std::size_t line = 0; line < lineNames_.size(); ++line) {
                const std::string& name = lineNames_[line];
                const std::size_t words = NameWords(name);
                if (MadeAt(at_, name) && words > length) {
                    found = static_cast<int>(line);
                    length = words;
                }
            }
            if (found < 0)
                return;  // qualifiers follow
            if (rule.lines >> found & 1u)
                throw Error(fmt::format("'{}' is listed twice", lineNames_[static_cast<std::size_t>(found)]));
            rule.lines |= 1u << found;
            at_ += length;
        }
    }
    bool IsLineAt(std::size_t from) const
    {
        for (const std::string& name : lineNames_)
            if (MadeAt(from, name))
                return true;
        return false;
    }
    static std::size_t NameWords(std::string_view name)
    {
        std::size_t words = 0;
        for (std::size_t start = 0; start < name.size();) {
            const std::size_t end = std::min(name.find(' ', start), name.size());
            words += end > start ? 1 : 0;
            start = end + 1;
        }
        return words;
    }

    bool IsMadeStart() const
    {
        for (std::string_view name : MadeNames)
            if (MadeAt(at_, name))
                return true;
        return false;
    }
    bool MadeAt(std::size_t from, std::string_view name) const
    {
        std::size_t i = from;
        for (std::size_t start = 0; start <= name.size();) {
            std::size_t end = name.find(' ', start);
            if (end == std::string_view::npos)
                end = name.size();
            if (end > start) {
                if (i >= words_.size() || words_[i] != name.substr(start, end - start))
                    return false;
                ++i;
            }
            start = end + 1;
        }
        return true;
    }

    void ReadMadeList(Rule& rule)
    {
        while (at_ < words_.size()) {
            if (rule.madeCount > 0 && (Accept("or") || Accept("and")))
                continue;
            // The longest name first: "straight flush" before "straight".
            int found = -1;
            std::size_t length = 0;
            for (int made = 0; made < MadeHandCount; ++made) {
                const std::string_view name = MadeNames[static_cast<std::size_t>(made)];
                const std::size_t words = static_cast<std::size_t>(std::count(name.begin(), name.end(), ' ') + 1);
                if (MadeAt(at_, name) && words > length) {
                    found = made;
                    length = words;
                }
            }
            if (found < 0 && rule.madeCount > 0 && QualifierHere() != Qualifier::None)
                throw Error(QualifiersTaken(rule.kind));
            if (found < 0)
                Fail();
            const auto made = static_cast<MadeHand>(found);
            for (int i = 0; i < rule.madeCount; ++i)
                if (rule.made[static_cast<std::size_t>(i)] == made)
                    throw Error(fmt::format("'{}' is listed twice", MadeNames[static_cast<std::size_t>(found)]));
            rule.made[static_cast<std::size_t>(rule.madeCount++)] = made;
            at_ += length;
        }
    }

    void Set(int& field, int value, std::string_view what)
    {
        if (field >= 0)
            throw Error(fmt::format("{} is stated twice", what));
        field = value;
    }

    enum class Qualifier { None, Suited, Fits, High, FlushPenalty, StraightPenalty, Lowest, Wild };

    // The qualifier that starts at the next word, if any ("with" may come first).
    Qualifier QualifierHere() const
    {
        const std::size_t w = Peek() == "with" ? 1 : 0;
        const std::string_view first = Peek(w), second = Peek(w + 1);
        if (first == "suited" || first == "unsuited")
            return Qualifier::Suited;
        if (first == "fitting")
            return Qualifier::Fits;
        if (first == "lowest" && second == "first")
            return Qualifier::Lowest;
        if (WildWordAt(w))
            return Qualifier::Wild;
        if (first == "no" || first == "a" || first == "an" || Number(first)) {
            if (second == "high")
                return Qualifier::High;
            if (second == "flush")
                return Qualifier::FlushPenalty;
            if (second == "straight")
                return Qualifier::StraightPenalty;
        }
        return Qualifier::None;
    }

    // Which qualifiers each rule takes, as the docs' table says.
    static bool TakesQualifier(Rule::Kind kind, Qualifier qualifier)
    {
        using K = Rule::Kind;
        const bool draw =
            kind == K::RoyalDraw || kind == K::StraightFlushDraw || kind == K::FlushDraw || kind == K::StraightDraw;
        switch (qualifier) {
        case Qualifier::Suited:
            return kind == K::Ranks || kind == K::HighCards;
        case Qualifier::Fits:
            return kind == K::StraightDraw || kind == K::StraightFlushDraw;
        case Qualifier::High:
            return draw;
        case Qualifier::FlushPenalty:
        case Qualifier::StraightPenalty:
            return draw || kind == K::Ranks || kind == K::HighCards;
        case Qualifier::Lowest:
            return kind == K::Pair;
        case Qualifier::Wild:
            return kind != K::Discard && kind != K::Wild;
        case Qualifier::None:
            break;
        }
        return false;
    }

    static std::string QualifiersTaken(Rule::Kind kind)
    {
        using K = Rule::Kind;
        switch (kind) {
        case K::Made:
            return "a made-hand rule takes no qualifiers";
        case K::Line:
            return "a made-hand rule takes only the count of wild cards";
        case K::Wild:
            return "a rule of wild cards takes no qualifiers";
        case K::Discard:
            return "'discard everything' takes no qualifiers";
        case K::Pair:
            return "a pair rule takes no qualifier but 'lowest first'";
        case K::StraightDraw:
        case K::StraightFlushDraw:
            return "a straight or straight flush draw takes 'fitting K straights', 'with H high cards' and the "
                   "penalties only";
        case K::RoyalDraw:
        case K::FlushDraw:
            return "a royal flush or flush draw takes 'with H high cards' and the penalties only";
        case K::Ranks:
            return "a rank list takes 'suited', 'unsuited' and the penalties only";
        case K::HighCards:
            return "a high cards rule takes 'suited', 'unsuited' and the penalties only";
        }
        return {};
    }

    void ReadQualifiers(Rule& rule)
    {
        while (at_ < words_.size()) {
            const Qualifier qualifier = QualifierHere();
            if (qualifier == Qualifier::None)
                Fail();
            if (!TakesQualifier(rule.kind, qualifier))
                throw Error(QualifiersTaken(rule.kind));
            Accept("with");
            switch (qualifier) {
            case Qualifier::Suited:
                Set(rule.suited, Next() == "suited" ? 1 : 0, "suited or unsuited");
                break;
            case Qualifier::Lowest:
                at_ += 2;
                if (rule.lowest)
                    throw Error("'lowest first' is stated twice");
                rule.lowest = true;
                break;
            case Qualifier::Wild:
                Set(rule.wild, ReadWildCount(), "the wild cards");
                break;
            case Qualifier::Fits: {
                Next();
                const auto count = Number(Next());
                if (!count || *count < 1) {
                    --at_;
                    Fail();
                }
                if (!Accept("straight"))
                    Expect("straights");
                Set(rule.fits, *count, "the straights fitted");
                break;
            }
            default:
                ReadCountedQualifier(rule);
            }
        }
    }

    // "with H high cards", "a flush penalty", "no straight penalty".
    void ReadCountedQualifier(Rule& rule)
    {
        const std::string_view word = Next();
        const int count = word == "no" ? 0 : word == "a" || word == "an" ? 1 : *Number(word);
        if (Accept("high")) {
            if (!Accept("card"))
                Expect("cards");
            if (count > rule.size)
                throw Error(fmt::format("{} high cards among {} held", count, rule.size));
            Set(rule.high, count, "the high cards");
            return;
        }
        const bool flush = Accept("flush");
        if (!flush && !Accept("straight"))
            Fail();
        if (!Accept("penalty"))
            Expect("penalties");
        // A penalty is some discarded card or none: "2 flush penalties" would count what the
        // language does not, so it is refused rather than read as "a flush penalty".
        if (count > 1)
            throw Error(fmt::format("a penalty qualifier says 'a' or 'no', not {}: 'a {} penalty' or 'no {} penalty'",
                                    count, flush ? "flush" : "straight", flush ? "flush" : "straight"));
        if (!allowPenalties_)
            throw Error("penalty qualifiers belong to the expert tier");
        Set(flush ? rule.flushPenalty : rule.straightPenalty, count > 0 ? 1 : 0,
            flush ? "the flush penalty" : "the straight penalty");
    }

    std::vector<std::string> words_;
    std::vector<bool> commaBefore_;  // a comma between this word and the one before
    std::size_t at_ = 0;
    const ChartGame& game_;
    std::vector<std::string> lineNames_;  // the game's paying hands, as rules name them
    int minPair_;
    bool allowPenalties_;
};

// What the lines read so far take for certain, so that a line they leave no deal to is found as
// it is read and never asked again: a chart of a million lines that says one rule over and over
// costs what that rule costs. Only what is cheap and sure counts; a line not found here that still
// decides nothing shows 0 deals all the same.
class LinesAbove {
public:
    // Whether the lines above leave the rule some deal to decide; then it is one of them.
    bool LeavesDealsTo(const Rule& rule)
    {
        if (discarded_)
            return false;
        Rule said = rule;
        said.lowest = false;  // which of its sets a rule takes first changes nothing of which deals it takes
        if (!said_.insert(said).second)
            return false;
        switch (rule.kind) {
        case Rule::Kind::Discard:
            discarded_ = true;
            return true;
        case Rule::Kind::Pair: {
            // A pair line that counts wild cards takes the pairs of some deals only.
            if (rule.wild >= 0)
                return true;
            const bool left = (rule.ranks & ~pairRanks_) != 0;
            pairRanks_ |= rule.ranks;
            return left;
        }
        case Rule::Kind::Made: {
            unsigned named = 0;
            for (int i = 0; i < rule.madeCount; ++i)
                named |= Bit(rule.made[static_cast<std::size_t>(i)]);
            const bool left = (named & ~made_) != 0;
            made_ |= named;
            // A royal flush is a straight flush, and a straight flush a flush and a straight.
            if (made_ & (Bit(MadeHand::Flush) | Bit(MadeHand::Straight)))
                made_ |= Bit(MadeHand::StraightFlush);
            if (made_ & Bit(MadeHand::StraightFlush))
                made_ |= Bit(MadeHand::RoyalFlush);
            return left;
        }
        default:
            return true;
        }
    }

private:
    static unsigned Bit(MadeHand made) noexcept { return 1u << static_cast<unsigned>(made); }
    struct RuleHash {
        std::size_t operator()(const Rule& rule) const noexcept
        {
            std::uint64_t hash = 0xcbf29ce484222325ull;
            auto mix = [&](std::uint64_t value) { hash = (hash ^ value) * 0x100000001b3ull; };
            mix(static_cast<std::uint64_t>(rule.kind));
            for (MadeHand made : rule.made)
                mix(static_cast<std::uint64_t>(made));
            for (int field : {rule.madeCount, rule.size, rule.suited, rule.fits, rule.high, rule.flushPenalty,
                              rule.straightPenalty, rule.wild})
                mix(static_cast<std::uint64_t>(field));
            mix(rule.ranks);
            mix(rule.lines);
            for (unsigned more : rule.orRanks)
                mix(more);
            return static_cast<std::size_t>(hash);
        }
    };
    std::unordered_set<Rule, RuleHash> said_;
    unsigned pairRanks_ = 0;
    unsigned made_ = 0;
    bool discarded_ = false;
};

}  // namespace

std::optional<Rule> ParseRule(std::string_view line, int minPair, bool allowPenalties, std::string& error)
{
    return ParseRule(line, ChartGame::ShortForm(minPair), allowPenalties, error);
}

std::optional<Rule> ParseRule(std::string_view line, const ChartGame& game, bool allowPenalties, std::string& error)
{
    try {
        return RuleReader(line, game, allowPenalties).Read();
    } catch (const RuleReader::Failure& failure) {
        error = failure.message;
        return std::nullopt;
    }
}

Chart ParseChart(std::string_view text, std::string_view fileName, const PayRules& rules, std::optional<Tier> maxTier)
{
    return ParseChart(text, fileName, ChartGame::ShortForm(rules.minPair), maxTier);
}

namespace {

// The game a chart's first comment line names: "# Strategy chart for NAME, ..."; empty when it
// names none.
std::string NamedGame(std::string_view text)
{
    const std::size_t hash = text.find('#');
    if (hash == std::string_view::npos)
        return {};
    std::string_view line = text.substr(hash + 1);
    line = line.substr(0, std::min(line.find('\n'), line.size()));
    constexpr std::string_view Opening = " Strategy chart for ";
    if (!line.starts_with(Opening))
        return {};
    line.remove_prefix(Opening.size());
    return std::string(line.substr(0, std::min(line.find(','), line.size())));
}

}  // namespace

Chart ParseChart(std::string_view text, std::string_view fileName, const ChartGame& game, std::optional<Tier> maxTier)
{
    const std::string file(fileName);
    // A chart of another game's words is refused as such; charts of the short form read on any
    // table of it, as what-ifs of other payouts.
    const std::string named = NamedGame(text);
    const bool otherGame = !named.empty() && named != game.name;
    if (otherGame && (game.Lines() || game.wild != WildCards::None))
        throw ChartError(file, 0, fmt::format("is a chart for {}, not for {}", named, game.name));
    Chart chart;
    chart.game_ = game;
    const bool penalties = !maxTier || *maxTier == Tier::Expert;
    int lineNumber = 0;
    LinesAbove above;
    // A UTF-8 byte-order mark, which some editors put first, is no word.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        if (line.find('\0') != std::string_view::npos)
            throw ChartError(file, lineNumber, "a NUL byte is no text");
        if (line.find_first_not_of(" \t\r\v\f") == std::string_view::npos)
            continue;
        std::string error;
        const auto rule = ParseRule(line, game, penalties, error);
        if (!rule)
            throw ChartError(file, otherGame ? 0 : lineNumber,
                             otherGame ? fmt::format("is a chart for {}, not for {}", named, game.name) : error);
        if (maxTier && chart.RuleCount() == TierLineLimit(*maxTier))
            throw ChartError(
                file, lineNumber,
                fmt::format("the {} tier has at most {} rules", TierName(*maxTier), TierLineLimit(*maxTier)));
        chart.rules_.push_back(*rule);
        chart.texts_.push_back(FormatRule(*rule, game));
        chart.lines_.push_back(lineNumber);
        const bool live = above.LeavesDealsTo(*rule);
        chart.canDecide_.push_back(live);
        if (live)
            chart.live_.push_back(chart.RuleCount() - 1);
    }
    if (chart.rules_.empty())
        throw ChartError(file, 0, "the chart has no rules");
    const bool alwaysDecided = chart.rules_[static_cast<std::size_t>(chart.live_.back())].kind == Rule::Kind::Discard;
    if (!alwaysDecided) {
        // Rules see only ranks and suits as patterns, so one deal of each suit class stands for all.
        const std::vector<DealClass> deals =
            game.game ? DealClasses(*game.game) : DealClasses();
        for (const DealClass& deal : deals)
            if (chart.Decide(deal.cards).rule < 0)
                throw ChartError(file, 0, "no rule decides the deal " + DealName(deal.cards));
    }
    return chart;
}

Chart ReadChartFile(const std::string& path, const PayRules& rules, std::optional<Tier> maxTier)
{
    return ReadChartFile(path, ChartGame::ShortForm(rules.minPair), maxTier);
}

Chart ReadChartFile(const std::string& path, const ChartGame& game, std::optional<Tier> maxTier)
{
    const std::string name = ShownText(path);
    const SmallFile file = ReadSmallFile(path, MaxChartFileSize);
    if (file.failure) {
        switch (*file.failure) {
        case SmallFileFailure::Folder:
            throw ChartError(name, 0, "is a folder, not a chart file");
        case SmallFileFailure::NotOpened:
            throw ChartError(name, 0, "cannot be opened as a file");
        case SmallFileFailure::TooLarge:
            throw ChartError(name, 0, "is larger than 1 MiB: no chart is that long");
        case SmallFileFailure::Unreadable:
            throw ChartError(name, 0, "cannot be read");
        }
    }
    return ParseChart(file.text, name, game, maxTier);
}

}  // namespace odds
