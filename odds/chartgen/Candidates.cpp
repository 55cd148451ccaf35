// The vocabulary of the chart search: every rule it may put in a chart.

#include "ChartGenInternal.h"

#include <algorithm>
#include <bit>

namespace odds::chartgen {

namespace {

constexpr unsigned AllRanks = (1u << RankCount) - 1;

}  // namespace

// The rules the search may use. Qualifiers only where they say something under these pay rules:
// when every pair pays, every card is high and high-card counts tell nothing.
std::vector<Rule> Candidates(int minPair, bool penalties)
{
    std::vector<Rule> list;
    const bool highMatters = minPair > 0;
    for (int made = 0; made < MadeHandCount; ++made) {
        Rule rule;
        rule.kind = Rule::Kind::Made;
        rule.made[0] = static_cast<MadeHand>(made);
        rule.madeCount = 1;
        list.push_back(rule);
    }
    auto pair = [&](unsigned ranks) {
        Rule rule;
        rule.kind = Rule::Kind::Pair;
        rule.ranks = ranks;
        if (std::find(list.begin(), list.end(), rule) == list.end())
            list.push_back(rule);
    };
    for (int rank = 0; rank < RankCount; ++rank) {
        pair(AllRanks & ~((1u << rank) - 1));  // this rank or higher
        pair((2u << rank) - 1);                // this rank or lower
        pair(1u << rank);
    }
    // Penalty variants of a rule: none stated, then each stated alone.
    auto withPenalties = [&](Rule rule) {
        list.push_back(rule);
        if (!penalties)
            return;
        for (int value : {0, 1}) {
            Rule flush = rule;
            flush.flushPenalty = value;
            // A flush penalty needs a suited set: for exact ranks and high cards unsuited it is
            // never there, and two or more cards that have one are suited, which the suited rule
            // says already.
            const bool ofSets = rule.kind == Rule::Kind::Ranks || rule.kind == Rule::Kind::HighCards;
            if (value == 0 || !ofSets || rule.suited == 1 || (rule.suited < 0 && rule.size < 2))
                list.push_back(flush);
            if (rule.kind != Rule::Kind::FlushDraw) {
                Rule straight = rule;
                straight.straightPenalty = value;
                list.push_back(straight);
            }
        }
    };
    auto draw = [&](Rule::Kind kind, int size, bool fits) {
        const int maxFits = 6 - size;
        for (int fit = -1; fit <= (fits ? maxFits : -1); ++fit)
            for (int high = -1; high <= (highMatters ? size : -1); ++high) {
                if (fit == 0)
                    continue;
                Rule rule;
                rule.kind = kind;
                rule.size = size;
                rule.fits = fit;
                rule.high = high;
                withPenalties(rule);
            }
    };
    for (int size = 2; size <= 4; ++size) {
        draw(Rule::Kind::RoyalDraw, size, false);
        draw(Rule::Kind::StraightFlushDraw, size, true);
        draw(Rule::Kind::FlushDraw, size, false);
        draw(Rule::Kind::StraightDraw, size, true);
    }
    for (unsigned ranks = 1; ranks <= AllRanks; ++ranks) {
        // Three exact ranks only among the royal ranks: below them the draws say it shorter.
        if (std::popcount(ranks) > 3 || (std::popcount(ranks) == 3 && (ranks & ((1u << Ten) - 1))))
            continue;
        for (int suited = -1; suited <= 1; ++suited) {
            Rule rule;
            rule.kind = Rule::Kind::Ranks;
            rule.ranks = ranks;
            rule.size = std::popcount(ranks);
            rule.suited = rule.size == 1 ? -1 : suited;
            if (rule.size == 1 && suited != -1)
                continue;
            if (rule.size <= 2)
                withPenalties(rule);
            else
                list.push_back(rule);
        }
    }
    // Choices of two-card sets sharing one rank: the rank with each of a run of two or three
    // ranks above it ("J 10, Q 10 or K 10 suited"), or, among the high ranks, below it ("A K, A Q
    // or A J suited").
    auto choices = [&](int anchor, int first, int step) {
        for (int length = 2; length <= 3 && first + step * (length - 1) >= 0 && first + step * (length - 1) < RankCount;
             ++length)
            for (int suited = 0; suited <= 1; ++suited) {
                Rule rule;
                rule.kind = Rule::Kind::Ranks;
                rule.size = 2;
                rule.suited = suited;
                rule.ranks = 1u << anchor | 1u << first;
                for (int i = 1; i < length; ++i)
                    rule.orRanks[static_cast<std::size_t>(i - 1)] = 1u << anchor | 1u << (first + step * i);
                list.push_back(rule);
            }
    };
    for (int anchor = 0; anchor < RankCount; ++anchor)
        for (int first = anchor + 1; first < RankCount; ++first)
            choices(anchor, first, 1);
    for (int anchor = Ten; anchor < RankCount; ++anchor)
        for (int first = anchor - 1; first >= 1; --first)
            choices(anchor, first, -1);
    if (highMatters)
        for (int size = 1; size <= 4; ++size)
            for (int suited = -1; suited <= 1; ++suited)
                for (bool lowest : {false, true}) {
                    Rule rule;
                    rule.kind = Rule::Kind::HighCards;
                    rule.size = size;
                    rule.suited = size == 1 ? -1 : suited;
                    rule.lowest = lowest;
                    if ((size == 1 && suited != -1) || (size == 1 && lowest))
                        continue;
                    withPenalties(rule);
                }
    Rule discard;
    discard.kind = Rule::Kind::Discard;
    list.push_back(discard);
    return list;
}

// The pat hands, which every generated chart names.
bool IsPat(const Rule& rule) noexcept
{
    if (rule.kind != Rule::Kind::Made)
        return false;
    const MadeHand made = rule.made[0];
    return made != MadeHand::ThreeOfAKind && made != MadeHand::TwoPair;
}

}  // namespace odds::chartgen
