#include "HandView.h"

#include <algorithm>
#include <bit>

namespace odds {

namespace {

constexpr unsigned RoyalRanks = HighRankBits(Ten);

// The ten straights as rank masks: A-2-3-4-5 (the ace low), 2-6, ..., 10-J-Q-K-A.
constexpr std::array<unsigned, 10> Straights = [] {
    std::array<unsigned, 10> windows{};
    for (int low = -1; low < 9; ++low)
        windows[static_cast<std::size_t>(low + 1)] = StraightRanks(low);
    return windows;
}();

// How many of the ten straights contain each rank mask.
const std::array<std::uint8_t, 1u << RankCount> StraightsFitted = [] {
    std::array<std::uint8_t, 1u << RankCount> fitted{};
    for (unsigned mask = 0; mask <= AllRankBits; ++mask)
        for (unsigned window : Straights)
            fitted[mask] += (mask & ~window) == 0 ? 1 : 0;
    return fitted;
}();

// How many of the straights without a deuce in them contain each rank mask: in deuces wild the
// others are straights only a wild card completes (A-3-4-5 draws to nothing but a deuce).
const std::array<std::uint8_t, 1u << RankCount> StraightsWithoutDeuce = [] {
    std::array<std::uint8_t, 1u << RankCount> fitted{};
    for (unsigned mask = 0; mask <= AllRankBits; ++mask)
        for (unsigned window : Straights)
            fitted[mask] += (window & 1u) == 0 && (mask & ~window) == 0 ? 1 : 0;
    return fitted;
}();

// The ranks in each rank mask. std::popcount is a library call on the baseline x86-64 the package
// is built for, and a deal's 31 card sets ask it several times each, millions of deals a chart:
// one load from a table is faster.
const std::array<std::uint8_t, 1u << RankCount> RanksIn = [] {
    std::array<std::uint8_t, 1u << RankCount> count{};
    for (unsigned mask = 1; mask <= AllRankBits; ++mask)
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
    for (unsigned mask = 1; mask <= AllRankBits; ++mask) {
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

}  // namespace

HandView::HandView(const FiveCards& hand, int minPair) noexcept : hand_(hand), highRanks_(HighRankBits(minPair))
{
    Build(hand);
}

HandView::HandView(const FiveCards& hand, const ChartGame& game) noexcept
    : hand_(hand), game_(game.game.get()), highRanks_(HighRankBits(game.minPair))
{
    for (int k = 0; k < 5; ++k) {
        const bool wild = game.wild == WildCards::Deuces ? RankIndex(hand[k]) == 0
                                                         : game.wild == WildCards::Joker && hand[k] == Joker;
        if (wild)
            wildPositions_ |= 1u << k;
    }
    wildCount_ = std::popcount(wildPositions_);
    deuces_ = game.wild == WildCards::Deuces;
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
        CardSet& set = sets_[m];
        const CardSet& smaller = sets_[m & (m - 1)];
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
        set.fitsCounted = deuces_ ? StraightsWithoutDeuce[set.rankMask] : set.fits;
        if (set.suited && heldSuits[m] != 0) {
            set.flushPenaltyRanks = suitRanks[static_cast<std::size_t>(std::countr_zero(heldSuits[m]))] & ~set.rankMask;
            set.flushPenalty = RanksIn[set.flushPenaltyRanks];
        }
        for (unsigned ranks = set.rankMask; ranks != 0; ranks &= ranks - 1)
            set.pairPenalty += rankCount_[static_cast<std::size_t>(std::countr_zero(ranks))] - 1;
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
                                   static_cast<std::uint64_t>(AllRankBits - set.flushPenaltyRanks) << 5 | (31u - m);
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

bool SetTakes(const Rule& rule, const CardSet& set) noexcept
{
    if (set.size != rule.Held())
        return false;
    switch (rule.kind) {
    case Rule::Kind::RoyalDraw:
        if (!set.suited || !set.royal || (rule.fits >= 0 && set.fitsCounted != rule.fits))
            return false;
        break;
    case Rule::Kind::FlushDraw:
        if (!set.suited)
            return false;
        break;
    case Rule::Kind::StraightFlushDraw:
        if (!set.suited || set.fits == 0 || (rule.fits >= 0 && set.fitsCounted != rule.fits))
            return false;
        break;
    case Rule::Kind::StraightDraw:
        if (set.fits == 0 || (rule.fits >= 0 && set.fitsCounted != rule.fits))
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
    auto counted = [](int asked, int penalties) { return asked == 0 ? penalties == 0 : penalties >= asked; };
    if (rule.flushPenalty >= 0 && !counted(rule.flushPenalty, set.flushPenalty))
        return false;
    if (rule.straightPenalty >= 0 && !counted(rule.straightPenalty, set.straightPenalty))
        return false;
    if (rule.pairPenalty >= 0 && !counted(rule.pairPenalty, set.pairPenalty))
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
    // A pair is of natural cards: the deuces of deuces wild are none.
    const unsigned naturalRanks = game.wild == WildCards::Deuces ? AllRankBits & ~1u : AllRankBits;
    if (rule.kind == Rule::Kind::Pair && (rule.ranks & naturalRanks) == 0)
        return false;
    // A rank list's ranks are natural cards, and with the wild cards it counts no more than five.
    if (rule.kind == Rule::Kind::Ranks) {
        for (std::size_t i = 0; i <= rule.orRanks.size(); ++i) {
            const unsigned choice = i == 0 ? rule.ranks : rule.orRanks[i - 1];
            if (choice != 0 && (choice & naturalRanks) != choice)
                return false;
        }
        if (rule.Held() > 5)
            return false;
    }
    return rule.wild <= most && (rule.kind == Rule::Kind::Discard || rule.wild <= std::max(rule.size, 5));
}

bool HandView::CanTake(const Rule& rule, int minPair)
{
    const unsigned highRanks = HighRankBits(minPair);
    switch (rule.kind) {
    case Rule::Kind::Made:
    case Rule::Kind::Line:
    case Rule::Kind::Wild:
    case Rule::Kind::Discard:
        return true;
    case Rule::Kind::Pair:  // "low pair" where every pair pays names no rank
        return (rule.ranks & AllRankBits) != 0;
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
    for (unsigned rankMask = 1; rankMask <= AllRankBits; ++rankMask) {
        if (std::popcount(rankMask) != rule.size)
            continue;
        CardSet set;
        set.rankMask = rankMask;
        set.size = rule.size;
        set.distinct = true;
        set.royal = (rankMask & ~RoyalRanks) == 0;
        set.allHigh = (rankMask & ~highRanks) == 0;
        set.fits = StraightsFitted[rankMask];
        set.fitsCounted = set.fits;
        set.high = std::popcount(rankMask & highRanks);
        // The discards a deal can have beside these ranks: a rank not held that fits a straight
        // with them is a straight penalty; the other cards (3 more of each held rank, 4 of each
        // rank that fits none) are not. One held card is always suited.
        int fitting = 0, quiet = 3 * rule.size;
        for (int rank = 0; rank < RankCount; ++rank)
            if (!(rankMask >> rank & 1u))
                StraightsFitted[rankMask | 1u << rank] > 0 ? ++fitting : quiet += 4;
        const int discarded = 5 - rule.size;
        // Penalties are counted up to MostPenalties, each at most one a discarded card; a pair
        // penalty (a card of a held rank) is neither of the others.
        constexpr unsigned Counts = MostPenalties + 1;
        for (unsigned features = 0; features < 4 * Counts * Counts; ++features) {
            set.suited = features & 1u;
            set.pairPenalty = static_cast<int>(features >> 1 & 1u);
            set.flushPenalty = static_cast<int>(features >> 2) % Counts;
            set.straightPenalty = static_cast<int>(features >> 2) / Counts;
            const bool fp = set.flushPenalty > 0, sp = set.straightPenalty > 0;
            const int others = discarded - set.pairPenalty;  // the discards that may be the other penalties
            bool dealt = (set.suited || rule.size > 1) && (set.suited || !fp) && (!sp || fitting > 0) &&
                         set.flushPenalty <= others && set.straightPenalty <= others;
            // No straight penalty with a flush penalty: a card of the held suit of a rank that fits
            // none; with none, every discard off the held suit and quiet (3 of each quiet rank,
            // those of a held rank only with a pair penalty).
            const int heldRanks = set.pairPenalty ? 3 * rule.size : 0;
            if (!sp && fp)
                dealt = dealt && quiet - 3 * rule.size > 0;
            if (!sp && !fp)
                dealt = dealt && (set.suited ? heldRanks + (quiet - 3 * rule.size) / 4 * 3
                                             : quiet - 3 * rule.size + heldRanks) >= discarded;
            if (dealt && SetTakes(rule, set))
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
        return OfAKind(3, AllRankBits);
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

std::optional<unsigned> HandView::RepeatedRanksHold(const Rule& rule) const noexcept
{
    // Rank lists name natural cards, and every set holds the wild cards: no set of a deal with
    // wild cards is such a list.
    if (wildCount_ > 0)
        return std::nullopt;
    // The five cards' sets of the rule's size whose ranks are counted as one choice says; as for
    // any rule, the highest ranks first, then the set further left (a set with a repeated rank has
    // no suit of its own).
    std::optional<unsigned> best;
    std::uint64_t bestOrder = 0;
    for (unsigned m = 1; m < 32; ++m) {
        if (std::popcount(m) != rule.size)
            continue;
        std::uint64_t counts = 0;
        for (int k = 0; k < 5; ++k)
            if (m >> k & 1u)
                counts += std::uint64_t{1} << RankCountShift(RankIndex(hand_[k]));
        if (std::find(rule.counts.begin(), rule.counts.end(), counts) == rule.counts.end())
            continue;
        // Its ranks highest first, a hex digit each, padded to five.
        std::uint64_t order = 0;
        int digits = 0;
        for (int rank = RankCount - 1; rank >= 0; --rank)
            for (std::uint64_t n = counts >> RankCountShift(rank) & 7u; n > 0; --n, ++digits)
                order = order << 4 | static_cast<unsigned>(rank);
        order <<= 4 * (5 - digits);
        order = order << 5 | (31u - m);
        if (!best || order > bestOrder) {
            best = m;
            bestOrder = order;
        }
    }
    return best;
}

std::optional<unsigned> HandView::Hold(const Rule& rule) const noexcept
{
    std::uint32_t candidates = 0;
    const std::size_t size = static_cast<std::size_t>(std::clamp(rule.Held(), 0, 5));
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
        if (rule.RepeatsRank())
            return RepeatedRanksHold(rule);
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
        const CardSet& set = sets_[m];
        if (!SetTakes(rule, set))
            continue;
        const std::uint64_t order = SetOrder(rule, set);
        if (!best || order > bestOrder) {
            best = m;
            bestOrder = order;
        }
    }
    return best;
}

}  // namespace odds
