#pragma once
// Many rules asked of one deal at once, each answering as HandView::Hold would. The search asks
// a thousand rules or more of every deal: rather than each rule looking at every card set, each of
// the deal's 31 sets is looked up once among the rules that take a set of its kind.

#include "HandView.h"

#include <cstdint>
#include <vector>

namespace odds {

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
                   rules_[static_cast<std::size_t>(r)].wild != view.WildCount();
        };
        for (unsigned m = 1; m < 32; ++m) {
            const CardSet& set = view.Set(m);
            for (int r : byFeatures_[FeatureKey(set)])
                if (!wildOff(r))
                    Offer(scratch, r, m, set);
            if (set.distinct)
                for (int r : byRanks_[set.rankMask])
                    if (!wildOff(r) && SetTakes(rules_[static_cast<std::size_t>(r)], set))
                        Offer(scratch, r, m, set);
        }
        for (int r : scratch.touched) {
            found(r, static_cast<unsigned>(scratch.set[static_cast<std::size_t>(r)]));
            scratch.order[static_cast<std::size_t>(r)] = 0;
        }
        scratch.touched.clear();
    }

private:
    std::size_t FeatureKey(const CardSet& set) const noexcept;
    void Offer(Scratch& scratch, int r, unsigned m, const CardSet& set) const noexcept
    {
        const std::size_t i = static_cast<std::size_t>(r);
        const std::uint64_t order = SetOrder(rules_[i], set) + 1;
        if (scratch.order[i] == 0)
            scratch.touched.push_back(r);
        if (order > scratch.order[i]) {
            scratch.order[i] = order;
            scratch.set[i] = static_cast<std::uint8_t>(m);
        }
    }

    std::vector<Rule> rules_;
    bool countsWild_ = false;                   // some rule says how many wild cards the deal has
    int penaltyCount_ = 1;                      // the most penalties a rule counts: sets are told apart so far
    bool pairs_ = false;                        // some rule asks for a pair penalty
    std::vector<int> direct_;                   // made hands, pairs, repeated ranks, discard: asked of the view
    std::vector<std::vector<int>> byFeatures_;  // draws and high cards, by the features of sets they take
    std::vector<std::vector<int>> byRanks_;     // exact ranks, by each rank set they take
};

}  // namespace odds
