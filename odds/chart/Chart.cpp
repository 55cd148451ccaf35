#include "Chart.h"

#include "GameWalk.h"
#include "InputFile.h"

#include <algorithm>
#include <fmt/format.h>
#include <unordered_set>

namespace odds {

// A line number of 0 stands for the chart as a whole and leaves the number out of the message. The
// base class is initialised before the members, so fileName is formatted before it is moved from.
ChartError::ChartError(std::string fileName, int lineNumber, const std::string& message)
    : std::runtime_error(lineNumber > 0 ? fmt::format("{}:{}: {}", fileName, lineNumber, message)
                                        : fmt::format("{}: {}", fileName, message)),
      file(std::move(fileName)), line(lineNumber)
{
}

std::string DealName(const FiveCards& hand)
{
    FiveCards sorted = hand;
    std::sort(sorted.begin(), sorted.end());
    return KeptCardsText(sorted, 31u, "");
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
        // Which of its sets a rule takes first changes nothing of which deals it takes.
        said.lowest = false;
        said.fewest = false;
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
                              rule.straightPenalty, rule.pairPenalty, rule.wild})
                mix(static_cast<std::uint64_t>(field));
            mix(rule.ranks);
            mix(rule.lines);
            for (unsigned more : rule.orRanks)
                mix(more);
            for (std::uint64_t counts : rule.counts)
                mix(counts);
            return static_cast<std::size_t>(hash);
        }
    };
    std::unordered_set<Rule, RuleHash> said_;
    unsigned pairRanks_ = 0;
    unsigned made_ = 0;
    bool discarded_ = false;
};

}  // namespace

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
    const bool penalties = !maxTier || *maxTier != Tier::Beginner;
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
        const std::vector<DealClass> deals = game.game ? DealClasses(*game.game) : DealClasses();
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
