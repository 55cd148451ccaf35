// The vocabulary of the chart search: every rule it may put in a chart, family by family.

#include "ChartGenInternal.h"

#include <algorithm>
#include <bit>

namespace odds::chartgen {

namespace {

bool IsDraw(Rule::Kind kind) noexcept
{
    return kind == Rule::Kind::RoyalDraw || kind == Rule::Kind::StraightFlushDraw || kind == Rule::Kind::FlushDraw ||
           kind == Rule::Kind::StraightDraw;
}

// Each made hand alone: the search orders them, and neighbours share a printed line.
void AddMadeHands(std::vector<Rule>& list)
{
    for (int made = 0; made < MadeHandCount; ++made) {
        Rule rule;
        rule.kind = Rule::Kind::Made;
        rule.made[0] = static_cast<MadeHand>(made);
        rule.madeCount = 1;
        list.push_back(rule);
    }
}

// Pairs of each rank, of a rank or higher and of a rank or lower, each set of ranks once.
void AddPairs(std::vector<Rule>& list)
{
    auto pair = [&](unsigned ranks) {
        Rule rule;
        rule.kind = Rule::Kind::Pair;
        rule.ranks = ranks;
        if (std::find(list.begin(), list.end(), rule) == list.end())
            list.push_back(rule);
    };
    for (int rank = 0; rank < RankCount; ++rank) {
        pair(HighRankBits(rank));  // this rank or higher
        pair((2u << rank) - 1);    // this rank or lower
        pair(1u << rank);
    }
}

// The rule, then with penalties each penalty stated alone.
void AddWithPenalties(std::vector<Rule>& list, const Rule& rule, bool penalties)
{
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
    // Two or more straight penalties, where two cards or more are thrown: on jacks or better 8/5
    // the expert chart gains 0.0000090 a hand by them; counted flush penalties gained nothing.
    if (rule.kind != Rule::Kind::FlushDraw && rule.size <= 3) {
        Rule straights = rule;
        straights.straightPenalty = 2;
        list.push_back(straights);
    }
}

// Draws of 2 to 4 cards, by the straights they fit and their high cards where those say something.
void AddDraws(std::vector<Rule>& list, bool highMatters, bool penalties)
{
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
                AddWithPenalties(list, rule, penalties);
            }
    };
    for (int size = 2; size <= 4; ++size) {
        draw(Rule::Kind::RoyalDraw, size, false);
        draw(Rule::Kind::StraightFlushDraw, size, true);
        draw(Rule::Kind::FlushDraw, size, false);
        draw(Rule::Kind::StraightDraw, size, true);
    }
}

// Exact ranks, one to three cards, suited, unsuited or either.
void AddRankLists(std::vector<Rule>& list, bool penalties)
{
    for (unsigned ranks = 1; ranks <= AllRankBits; ++ranks) {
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
                AddWithPenalties(list, rule, penalties);
            else
                list.push_back(rule);
        }
    }
}

// Choices of two-card sets sharing one rank: the rank with each of a run of two or three ranks
// above it ("J 10, Q 10 or K 10 suited"), or, among the high ranks, below it ("A K, A Q or A J
// suited").
void AddRankChoices(std::vector<Rule>& list)
{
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
}

// N high cards, suited, unsuited or either, highest or lowest first.
void AddHighCards(std::vector<Rule>& list, bool penalties)
{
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
                AddWithPenalties(list, rule, penalties);
            }
}

void AddDiscard(std::vector<Rule>& list)
{
    Rule discard;
    discard.kind = Rule::Kind::Discard;
    list.push_back(discard);
}

// A game's paying hands by name, each for any count of wild cards and for each count.
void AddPayingHands(std::vector<Rule>& list, const ChartGame& game, int mostWild)
{
    for (int line = 0; line < game.game->LineCount(); ++line)
        for (int wild = -1; wild <= mostWild; ++wild) {
            Rule rule;
            rule.kind = Rule::Kind::Line;
            rule.lines = 1u << line;
            rule.wild = wild;
            list.push_back(rule);
        }
}

// The wild cards alone, one to all of them.
void AddWildCards(std::vector<Rule>& list, int mostWild)
{
    for (int wild = 1; wild <= mostWild; ++wild) {
        Rule rule;
        rule.kind = Rule::Kind::Wild;
        rule.size = wild;
        list.push_back(rule);
    }
}

// Where four of a few ranks pay a bonus (four aces), three of such a rank alone ("A A A", which
// breaks a full house), and where they pay more with a kicker (four aces with a 2-4 kicker), three
// of it with each kicker ("A A A 2, A A A 3 or A A A 4").
void AddRepeatedRanks(std::vector<Rule>& list, const ChartGame& game)
{
    std::vector<std::pair<int, unsigned>> done;  // rank and kickers
    for (const PayLine& line : game.game->Definition().lines) {
        if (line.kind != HandKind::FourOfAKind || std::popcount(line.ranks) > 3)
            continue;
        for (int rank = 0; rank < RankCount; ++rank) {
            if (!(line.ranks >> rank & 1u) ||
                std::find(done.begin(), done.end(), std::pair{rank, line.kickers}) != done.end())
                continue;
            done.emplace_back(rank, line.kickers);
            const std::uint64_t three = std::uint64_t{3} << RankCountShift(rank);
            Rule alone;
            alone.kind = Rule::Kind::Ranks;
            alone.size = 3;
            alone.ranks = 1u << rank;
            alone.counts[0] = three;
            if (std::find(list.begin(), list.end(), alone) == list.end())
                list.push_back(alone);
            Rule kicked;
            kicked.kind = Rule::Kind::Ranks;
            kicked.size = 4;
            std::size_t choice = 0;
            for (int kicker = 0; kicker < RankCount && choice < kicked.counts.size(); ++kicker) {
                if (kicker == rank || !(line.kickers >> kicker & 1u))
                    continue;
                const unsigned set = 1u << rank | 1u << kicker;
                (choice == 0 ? kicked.ranks : kicked.orRanks[choice - 1]) = set;
                kicked.counts[choice++] = three + (std::uint64_t{1} << RankCountShift(kicker));
            }
            if (choice > 0 && line.kickers != AllRankBits)
                list.push_back(kicked);
        }
    }
}

// The short form's words but "discard everything", with qualifiers only where they say something
// under these pay rules: when every pair pays, every card is high and high-card counts tell nothing.
std::vector<Rule> ShortFormWords(int minPair, bool penalties)
{
    const bool highMatters = minPair > 0;
    std::vector<Rule> list;
    AddMadeHands(list);
    AddPairs(list);
    AddDraws(list, highMatters, penalties);
    AddRankLists(list, penalties);
    AddRankChoices(list);
    if (highMatters)
        AddHighCards(list, penalties);
    return list;
}

// The short form's words where they mean the same in the game: pairs, draws, ranks and high cards
// (their sizes count the wild cards a deal holds), each also for one count of wild cards.
void AddShortFormWords(std::vector<Rule>& list, const ChartGame& game, int mostWild, bool penalties)
{
    for (const Rule& word : ShortFormWords(game.minPair, penalties)) {
        if (word.kind == Rule::Kind::Made)
            continue;
        // High cards mean nothing where no pair pays; where wild cards are, the counted draws
        // carry them, and the rest are asked of deals without.
        if (word.kind == Rule::Kind::HighCards && game.minPair >= RankCount)
            continue;
        const bool draw = IsDraw(word.kind);
        if (mostWild == 0) {
            list.push_back(word);
            continue;
        }
        // Rank lists name natural cards only and take no deal with wild cards: a count of none
        // would say the same again. High cards count the wild cards among theirs, as they are.
        const bool naturalOnly = word.kind == Rule::Kind::Ranks || word.kind == Rule::Kind::HighCards;
        for (int wild = draw ? 0 : -1; wild <= (draw ? mostWild : naturalOnly ? -1 : 0); ++wild) {
            if (draw && wild >= word.size)
                continue;  // the wild cards alone say it
            const bool straights = word.kind == Rule::Kind::StraightFlushDraw || word.kind == Rule::Kind::StraightDraw;
            // Of the draws the wild cards make with one card or another, also the one the fewest
            // discards fit a straight with: joker poker's expert chart gave up 0.00003 a hand keeping
            // the joker with the highest card that fits five straights.
            auto add = [&](const Rule& rule) {
                list.push_back(rule);
                if (straights && penalties && wild > 0 && word.size - wild == 1 && word.straightPenalty < 0) {
                    Rule fewest = rule;
                    fewest.fewest = true;
                    list.push_back(fewest);
                }
            };
            Rule rule = word;
            rule.wild = wild;
            add(rule);
            // Fewer natural cards fit more straights than the short form's draws of that size.
            if (straights && wild > 0 && word.fits == 6 - word.size)
                for (int fits = word.fits + 1; fits <= 6 - (word.size - wild); ++fits) {
                    rule.fits = fits;
                    add(rule);
                }
            // In deuces wild the draws a deuce alone completes (A-3-4-5) are told apart from one.
            if (straights && game.wild == WildCards::Deuces && word.fits == 1) {
                rule.fits = 0;
                list.push_back(rule);
            }
            // A royal draw by the straights its natural cards fit: with a wild card an ace fits the
            // royal alone, and the wild card with A K suited is worth less than with K Q (in deuces
            // wild full pay the chart without this gave up 0.00013 a hand holding the ace), unless no
            // discard is a penalty of either kind, so those draws are also offered with neither (each
            // penalty alone left 0.00004 a hand there).
            if (word.kind == Rule::Kind::RoyalDraw)
                for (int fits = 1; fits <= 6 - (word.size - wild); ++fits) {
                    rule = word;
                    rule.wild = wild;
                    rule.fits = fits;
                    list.push_back(rule);
                    if (rule.flushPenalty == 0 && rule.straightPenalty < 0) {
                        rule.straightPenalty = 0;
                        list.push_back(rule);
                    }
                }
        }
    }
}

// Two or three natural cards that fit a straight, suited (three of them unsuited too), with each
// count of wild cards that leaves a card to draw: the draws of one size and fit tell apart no
// ranks, and these do. With two deuces, 4 5 suited fits as many straights as 4 6 and is worth
// keeping where 4 6 is not; the joker with 10 J Q is no joker with 9 10 J.
void AddWildRankLists(std::vector<Rule>& list, const ChartGame& game, int mostWild, bool penalties)
{
    // A 2 is no natural card in deuces wild.
    const unsigned naturalRanks = game.wild == WildCards::Deuces ? AllRankBits & ~1u : AllRankBits;
    auto inStraight = [](unsigned ranks) {
        for (int low = -1; low < RankCount - 4; ++low)
            if ((ranks & ~StraightRanks(low)) == 0)
                return true;
        return false;
    };
    for (unsigned ranks = 1; ranks <= AllRankBits; ++ranks) {
        const int size = std::popcount(ranks);
        if (size < 2 || size > 3 || (ranks & ~naturalRanks) != 0 || !inStraight(ranks))
            continue;
        // Three of them unsuited too: the joker with 10 J Q off suit is a straight draw that the
        // best play breaks for the joker with the 10.
        for (int wild = 1; wild <= mostWild && size + wild <= 4; ++wild)
            for (int suited = size == 3 ? 0 : 1; suited <= 1; ++suited) {
                Rule rule;
                rule.kind = Rule::Kind::Ranks;
                rule.ranks = ranks;
                rule.size = size;
                rule.suited = suited;
                rule.wild = wild;
                if (size == 2)
                    AddWithPenalties(list, rule, penalties);
                else
                    list.push_back(rule);
            }
    }
    // Runs of three off suit next to each other, as one line: joker poker's expert chart kept the
    // joker with each run from 3 4 5 to 9 10 J on a line of its own, seven of its 60.
    std::vector<unsigned> runs;
    for (int low = -1; low + 2 < RankCount; ++low) {
        const unsigned run = low < 0 ? (1u << Ace) | 3u : 7u << low;
        if ((run & ~naturalRanks) == 0)
            runs.push_back(run);
    }
    constexpr std::size_t MostChoices = std::tuple_size_v<decltype(Rule::orRanks)> + 1;
    for (int wild = 1; wild <= mostWild && 3 + wild <= 4; ++wild)
        for (std::size_t first = 0; first < runs.size(); ++first)
            for (std::size_t count = 2; count <= MostChoices && first + count <= runs.size(); ++count) {
                Rule rule;
                rule.kind = Rule::Kind::Ranks;
                rule.size = 3;
                rule.suited = 0;
                rule.wild = wild;
                rule.ranks = runs[first + count - 1];
                for (std::size_t i = 1; i < count; ++i)
                    rule.orRanks[i - 1] = runs[first + count - 1 - i];
                list.push_back(rule);
            }
}

// "No pair penalty" beside one other penalty that is absent ("no straight penalty"), on the rules
// of up to three cards listed so far. On jacks or better 9/6 the expert chart gains 1.0e-7 a hand
// by "3 to a royal flush, no straight penalty, no pair penalty": 10S QS AS with 5S and 10H thrown
// keeps the four spades, with 9H thrown the royal draw. "A pair penalty" went into no chart of
// any preset, nor did "no pair penalty" alone on these tables, and four-card draws gained nothing
// by it. They go after every other candidate, so that none of those is taken for a copy of one
// of them.
void AddPairPenalties(std::vector<Rule>& list)
{
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Rule rule = list[i];
        const bool takes = IsDraw(rule.kind) || rule.kind == Rule::Kind::Ranks || rule.kind == Rule::Kind::HighCards;
        if (!takes || rule.size > 3 || rule.RepeatsRank() || rule.fewest || rule.pairPenalty >= 0)
            continue;
        const int others = (rule.flushPenalty >= 0 ? 1 : 0) + (rule.straightPenalty >= 0 ? 1 : 0);
        if (others == 1 && rule.flushPenalty <= 0 && rule.straightPenalty <= 0) {
            rule.pairPenalty = 0;
            list.push_back(rule);
        }
    }
}

}  // namespace

std::vector<Rule> GameCandidates(const ChartGame& game, bool penalties)
{
    if (!game.Lines()) {
        std::vector<Rule> list = ShortFormWords(game.minPair, penalties);
        // The games do without pair penalties: they gained nothing by them but triple double bonus
        // 9/7 (4.7e-7 a hand), for up to twice the time and 120 MiB more.
        if (penalties)
            AddPairPenalties(list);
        AddDiscard(list);
        return list;
    }
    const int mostWild = game.wild == WildCards::Deuces ? 4 : game.wild == WildCards::Joker ? 1 : 0;
    std::vector<Rule> list;
    AddPayingHands(list, game, mostWild);
    AddWildCards(list, mostWild);
    AddShortFormWords(list, game, mostWild, penalties);
    AddWildRankLists(list, game, mostWild, penalties);
    AddRepeatedRanks(list, game);
    // Both pairs held, where two pair is no paying hand (deuces wild, whose full house it draws to).
    if (std::none_of(game.game->Definition().lines.begin(), game.game->Definition().lines.end(),
                     [](const PayLine& line) { return line.kind == HandKind::TwoPair; })) {
        Rule twoPair;
        twoPair.kind = Rule::Kind::Made;
        twoPair.made[0] = MadeHand::TwoPair;
        twoPair.madeCount = 1;
        list.push_back(twoPair);
    }
    AddDiscard(list);
    return list;
}

bool IsPat(const Rule& rule, const ChartGame& game) noexcept
{
    if (rule.kind != Rule::Kind::Line)
        return IsPat(rule);
    for (int line = 0; line < game.game->LineCount(); ++line)
        if (rule.lines >> line & 1u) {
            const HandKind kind = game.game->Definition().lines[static_cast<std::size_t>(line)].kind;
            if (kind == HandKind::ThreeOfAKind || kind == HandKind::TwoPair || kind == HandKind::Pair)
                return false;
        }
    return rule.wild < 0;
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
