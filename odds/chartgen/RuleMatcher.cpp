#include "RuleMatcher.h"

#include <algorithm>
#include <array>

namespace odds {

namespace {

// The set kinds a rule's features are looked up by: size 1-5, suited, distinct, royal, all high,
// the discarded cards that are penalties (0-3, counted as far as the rules count), the straights
// fitted (0-5), the high cards (0-5) and, where a rule asks, whether a discard is of a held rank:
// the table is twice as long then.
constexpr std::size_t FeatureKeys = 1u << 17;

}  // namespace

std::size_t RuleMatcher::FeatureKey(const CardSet& set) const noexcept
{
    // 0: no straight; else the straights counted, plus one. A set of wild cards alone fits all ten
    // straights: as far as any rule asks, that is more than 5.
    const int straights = set.fits == 0 ? 0 : std::min(set.fitsCounted, 6) + 1;
    return (pairs_ && set.pairPenalty > 0 ? 1u << 17 : 0u) | static_cast<std::size_t>(set.size) << 14 |
           static_cast<std::size_t>(straights) << 11 | static_cast<std::size_t>(set.high) << 8 |
           (set.suited ? 1u : 0u) << 7 | (set.distinct ? 1u : 0u) << 6 | (set.royal ? 1u : 0u) << 5 |
           (set.allHigh ? 1u : 0u) << 4 | static_cast<std::size_t>(std::min(set.flushPenalty, penaltyCount_)) << 2 |
           static_cast<std::size_t>(std::min(set.straightPenalty, penaltyCount_));
}

RuleMatcher::RuleMatcher(std::vector<Rule> rules) : rules_(std::move(rules)), byRanks_(AllRankBits + 1)
{
    pairs_ = std::any_of(rules_.begin(), rules_.end(), [](const Rule& rule) { return rule.pairPenalty >= 0; });
    byFeatures_.resize(pairs_ ? 2 * FeatureKeys : FeatureKeys);
    std::array<std::vector<int>, 6> bySize;
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        const Rule& rule = rules_[i];
        const int r = static_cast<int>(i);
        countsWild_ = countsWild_ || rule.wild >= 0;
        penaltyCount_ = std::max({penaltyCount_, rule.flushPenalty, rule.straightPenalty});
        switch (rule.kind) {
        case Rule::Kind::Made:
        case Rule::Kind::Line:
        case Rule::Kind::Wild:
        case Rule::Kind::Pair:
        case Rule::Kind::Discard:
            direct_.push_back(r);
            break;
        case Rule::Kind::Ranks:
            if (rule.RepeatsRank()) {  // no set of different ranks: asked of the view
                direct_.push_back(r);
                break;
            }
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
    for (std::size_t key = 0; key < byFeatures_.size(); ++key) {
        CardSet set;
        set.size = static_cast<int>(key >> 14 & 7u);
        set.pairPenalty = static_cast<int>(key >> 17 & 1u);
        const int straights = static_cast<int>(key >> 11 & 7u);
        set.fits = straights > 0 ? 1 : 0;
        set.fitsCounted = straights - 1;
        set.high = static_cast<int>(key >> 8 & 7u);
        set.suited = key >> 7 & 1u;
        set.distinct = key >> 6 & 1u;
        set.royal = key >> 5 & 1u;
        set.allHigh = key >> 4 & 1u;
        set.flushPenalty = static_cast<int>(key >> 2 & 3u);
        set.straightPenalty = static_cast<int>(key & 3u);
        if (set.size < 1 || set.size > 5 || set.high > set.size || FeatureKey(set) != key)
            continue;
        for (int r : bySize[static_cast<std::size_t>(set.size)])
            if (SetTakes(rules_[static_cast<std::size_t>(r)], set))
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

}  // namespace odds
