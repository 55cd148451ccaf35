/*
 * Puts a chart rule into words. The overload taking a lowest paying pair wraps it in a short-form
 * game and uses the other one. There, discards, wild cards, lines, made hands and pairs return
 * their text at once, while draws, rank lists and high cards go on to a shared tail that appends
 * the qualifiers in a fixed order, the wild card count last. A negative qualifier is one the rule
 * does not ask about, and it adds no words.
 */
#include "Rule.h"

#include <fmt/format.h>

#include <vector>

namespace odds {

namespace {

// Highest rank first; last stands only before the final name, so A, K and Q with ", " and " or "
// give "A, K or Q". One rank gets no separator and an empty mask gives empty text.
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

// "A A A 2": each rank as often as counted, highest first.
std::string RankCounts(std::uint64_t counts)
{
    std::string text;
    // Each rank's count is read from three bits at its shift, and the rank is named that many
    // times.
    for (int rank = RankCount - 1; rank >= 0; --rank)
        for (std::uint64_t n = counts >> RankCountShift(rank) & 7u; n > 0; --n)
            text += (text.empty() ? "" : " ") + RankName(rank);
    return text;
}

// Only exactly 1 is singular, so 0 gives "0 straights".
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
    // With a joker any count but 0 reads "the joker"; the number itself is not printed.
    if (game.wild == WildCards::Joker)
        return count == 0 ? "no joker" : "the joker";
    return count == 0 ? "no deuces" : Plural(count, "deuce");
}

}  // namespace

std::string FormatRule(const Rule& rule, const ChartGame& game)
{
    const int minPair = game.minPair;
    std::string text;
    // Made before the switch because the early returns and the tail both end with it. A count of 0
    // still speaks (", with no deuces"); only a negative one is silent.
    const std::string wild = rule.wild >= 0 ? ", with " + WildWords(game, rule.wild) : std::string();
    switch (rule.kind) {
    case Rule::Kind::Discard:
        return "discard everything";
    case Rule::Kind::Wild:
        return WildWords(game, rule.size);
    case Rule::Kind::Line:
        // Line names come from the game, so without one the loop does not run and the list stays
        // empty.
        for (int line = 0; game.game && line < game.game->LineCount(); ++line)
            if (rule.lines >> line & 1u)
                text += (text.empty() ? "" : ", ") + game.game->LineName(line);
        return text + wild;
    case Rule::Kind::Made:
        for (int i = 0; i < rule.madeCount; ++i)
            text += (i > 0 ? ", " : "") +
                    std::string(MadeHandNames[static_cast<std::size_t>(rule.made[static_cast<std::size_t>(i)])]);
        return text + wild;
    case Rule::Kind::Pair:
        // The order of these tests matters: a mask of all ranks reads "pair" even where it also
        // equals the high ranks.
        if (rule.ranks == AllRankBits)
            text = "pair";
        else if (minPair > 0 && rule.ranks == HighRankBits(minPair))
            text = "high pair";
        else if (rule.ranks == (AllRankBits & ~HighRankBits(minPair)))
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
        // Choice 0 is rule.ranks and choice i is orRanks[i - 1]; a rule that repeats a rank takes
        // its counts at the same index i instead.
        auto choice = [&](std::size_t i) {
            return rule.RepeatsRank() ? RankCounts(rule.counts[i])
                                      : RankList(i == 0 ? rule.ranks : rule.orRanks[i - 1], " ", " ");
        };
        text = choice(0);
        int count = 0;
        // Unused choices are 0. The loop below prints the first count entries, so the used ones
        // must stand at the front without gaps, also for a rule whose text comes from its counts.
        // Two further choices read "x, y or z".
        for (unsigned more : rule.orRanks)
            count += more != 0 ? 1 : 0;
        for (int i = 0; i < count; ++i)
            text += (i + 1 == count ? " or " : ", ") + choice(static_cast<std::size_t>(i) + 1);
        break;
    }
    case Rule::Kind::HighCards:
        text = fmt::format("{} {}high card{}", rule.size, rule.lowest ? "lowest " : "", rule.size == 1 ? "" : "s");
        break;
    }
    // Three states: negative says nothing, 0 is "unsuited" and any other value "suited".
    if (rule.suited >= 0)
        text += rule.suited ? " suited" : " unsuited";
    if (rule.fits >= 0)
        text += ", fitting " + Plural(rule.fits, "straight");
    if (rule.high >= 0)
        text += rule.high == 0 ? ", with no high cards" : ", with " + Plural(rule.high, "high card");
    // The words follow how SetTakes counts: 0 asks for none at all, and any other value is a
    // minimum. So 0 gives "no flush penalty", 1 gives "a flush penalty" and 2 gives "2 or more
    // flush penalties".
    auto penalty = [&](int value, std::string_view what) {
        text += value > 1 ? fmt::format(", {} or more {} penalties", value, what)
                          : fmt::format(", {} {} penalty", value ? "a" : "no", what);
    };
    if (rule.flushPenalty >= 0)
        penalty(rule.flushPenalty, "flush");
    if (rule.straightPenalty >= 0)
        penalty(rule.straightPenalty, "straight");
    if (rule.pairPenalty >= 0)
        penalty(rule.pairPenalty, "pair");
    if (rule.fewest)
        text += ", fewest straight penalties";
    return text + wild;
}

}  // namespace odds
