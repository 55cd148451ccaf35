// tarvello-odds bankroll: the chance that a bankroll runs out within so many hands, and the
// bankroll a risk asks for, under the best play or a chart.

#include "Command.h"

#include "Bankroll.h"
#include "ChartEval.h"
#include "Fraction.h"
#include "GameOdds.h"
#include "StrategyReport.h"
#include "Variance.h"

#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace odds::cli {

namespace {

// The walk takes hands x bankrolls steps (the bankrolls that can still be ruined: at most one per
// hand left), each a sum over the game's payouts: 10,000 hands take a fraction of a second, 100,000
// about a minute on two cores, and the time grows with the square of the hands.
constexpr std::int64_t MaxHands = 100'000;
// A bankroll above the hands cannot be ruined; the bound only keeps the figures to sensible sizes.
constexpr std::int64_t MaxUnits = 1'000'000;

// The parser fills one of these and Work reads it. An empty game means the pay table describes the
// game; an empty tier and an empty chart together mean the best play.
struct BankrollOptions {
    PayRules table;
    std::string game;
    std::string tier;
    std::string chart;
    std::int64_t units = 0;
    std::int64_t hands = 0;
    // Unset unless --risk is given, and then units are sought for it: "5%" is stored as 0.05.
    std::optional<long double> risk;  // a share, 0 to 1
    // Kept as a whole number so that the expected loss can be worked out in integers: 0.25 % is
    // 2,500.
    std::int64_t cashback = 0;        // millionths of a stake
    std::string cashbackText;
    bool json = false;
};

// One hand's payouts under the play asked for, as exact counts.
struct PlayFigures {
    std::string name;              // "best", or the tier's name, or "chart"
    // value / total is the return of one hand; both are kept as integers so that nothing is
    // rounded before the figures are printed.
    Int128 value = 0;              // the payout, summed as the counts are
    Int128 total = 1;              // what the counts add up to
    std::vector<Int128> lines;     // by line of `game`, nothing last
    Variance variance;
    // The game whose lines the counts above belong to. For a chart it is built from the chart's
    // table, so pair lines with this game and not with Answer::chosen.
    std::optional<Game> game;
};

// The braces fill PlayFigures by position, so a field added or moved there must be matched here.
PlayFigures BestPlay(const Game& game)
{
    const GameResult result = AnalyseGame(game, Threads());
    return {"best", result.exact.value, result.exact.scaledDeals, result.exact.lines, result.variance, game};
}

// Expects a chart or a tier to be set; Work calls it only then. The chart is played on the table
// ChartTable derives from the chosen game, and every figure returned refers to that table.
PlayFigures ChartPlay(const Game& chosen, const BankrollOptions& options)
{
    StrategyOptions strategy;
    strategy.rules = ChartTable(chosen);
    strategy.threads = Threads();
    if (!options.chart.empty())
        strategy.chart = options.chart;
    else
        strategy.tier = ParseTier(options.tier);
    StrategyResult result;
    try {
        result = RunStrategy(strategy);
    } catch (const ChartError& error) {
        // A chart that cannot be used is reported as a usage error, with the chart reader's own
        // message. Other exceptions pass through unchanged.
        throw UsageError{error.what()};
    }
    PlayFigures play;
    play.name = options.chart.empty() ? options.tier : "chart";
    play.game.emplace(strategy.rules);
    play.lines = ChartLineCounts(result.chart, strategy.rules, strategy.threads);
    play.value = result.figures.value;
    play.total = FigureDenominator;
    // Needs game, lines, value and total in place first: the squared payouts come from the lines
    // of play.game and are set against the same total as the mean.
    play.variance = VarianceOf(play.total, play.value, SquaredPayouts(*play.game, play.lines));
    return play;
}

// A share of 0 to 1 in per cent, six significant digits; nothing at all is 0.
std::string PercentText(long double share)
{
    // The # keeps trailing zeros, so 0.05 gives "5.00000"; without the special case an exact zero
    // would look like a rounded figure.
    return share == 0 ? std::string("0") : fmt::format("{:#.6g}", 100 * share);
}

// "12.5" of 125000 millionths of a stake: the cashback in per cent as it was given.
double CashbackPercent(std::int64_t cashback)
{
    return static_cast<double>(cashback) / 1e4;
}

// Everything both reports print, so that the text and the JSON come from one calculation.
// neededRisk means something only when needed is set.
struct Answer {
    std::optional<Game> chosen;  // read once: a definition file is not read again for the report
    PlayFigures play;
    std::int64_t safeFrom = 0;
    long double risk = 0;
    std::string loss;  // exact, four decimals
    NormalRisk normal;
    std::optional<std::int64_t> needed;
    long double neededRisk = 0;
};

// Picks the play, turns its line counts into one hand's outcomes, builds the ruin curve from them
// and reads the risks off it. The expected loss and the normal figures come from the return and
// variance alone, not from the curve.
Answer Work(const BankrollOptions& options)
{
    Answer answer;
    // A reference into answer, so answer.chosen must not be replaced while the play is being
    // worked out.
    const Game& chosen = answer.chosen.emplace(ChosenGame(options.table, options.game));
    answer.play = options.tier.empty() && options.chart.empty() ? BestPlay(chosen) : ChartPlay(chosen, options);
    const PlayFigures& play = answer.play;
    // The curve depends on the hands and the cashback but not on the bankroll, so one walk serves
    // the risk of the given units and the search for the units needed.
    const RuinCurve curve =
        RuinWithin(OutcomesOf(*play.game, play.lines, play.total), options.hands, options.cashback, Threads());
    answer.safeFrom = curve.SafeFrom();
    answer.risk = curve.Risk(options.units);
    if (options.risk) {
        answer.needed = curve.UnitsFor(*options.risk);
        // Units are whole, so the risk reached can lie below the one asked for; both are reported.
        answer.neededRisk = curve.Risk(*answer.needed);
    }
    // N hands of (1 - return - cashback): as if all were played, whatever the bankroll.
    const Int128 hands = options.hands;
    // Both parts are brought over total * CashbackScale before dividing. With value 99, total 100,
    // cashback 2,500 and 1,000 hands: 1,000 * (1 * 1,000,000 - 2,500 * 100) = 750,000,000 over
    // 100,000,000, a loss of 7.5 units. It turns negative, a gain, when return and cashback
    // together exceed 1.
    answer.loss = ExactFixed(hands * ((play.total - play.value) * CashbackScale - options.cashback * play.total),
                             play.total * CashbackScale, 4);
    // The player's net gain per hand, so its sign is opposite to the loss: 0.99 - 1 + 0.0025 =
    // -0.0075.
    const long double mean = static_cast<long double>(play.value) / static_cast<long double>(play.total) - 1 +
                             static_cast<long double>(options.cashback) / CashbackScale;
    // Cashback is the same amount every hand; it shifts the mean and leaves the variance as it
    // was.
    answer.normal = NormalRiskOf(mean, play.variance.value, options.units, options.hands);
    return answer;
}

// Tells the plays apart by name: "best" and "chart" are set by BestPlay and ChartPlay, and any
// other name is taken as a tier.
std::string PlayText(const BankrollOptions& options, const PlayFigures& play)
{
    const std::string ret = ExactFixed(100 * play.value, play.total, 6);
    if (play.name == "best")
        return fmt::format("Play: the best play, returning {} %\n", ret);
    if (play.name == "chart")
        return fmt::format("Play: the chart {}, returning {} %\n", ShownText(options.chart), ret);
    return fmt::format("Play: the generated {} chart, returning {} %\n", play.name, ret);
}

std::string AnswerText(const BankrollOptions& options, const Answer& answer)
{
    std::string text = options.game.empty() ? PayTableText(options.table) : GameHeaderText(*answer.chosen);
    text += PlayText(options, answer.play);
    text += fmt::format("Variance of one hand: {} (standard deviation {})\n",
                        ExactFixed(answer.play.variance.numerator, answer.play.variance.denominator, 6),
                        ExactRootFixed(answer.play.variance.numerator, answer.play.variance.denominator, 6));
    // cashbackText is read only for a nonzero cashback, so its empty default is never printed.
    text += fmt::format("Bankroll: {} units, one staked a hand, over {} hands; {}\n", options.units, options.hands,
                        options.cashback == 0 ? std::string("no cashback")
                                              : fmt::format("cashback {} % of each stake", options.cashbackText));
    text += fmt::format("Risk of ruin:       {} % (the bankroll cannot stake a hand within the {} hands)\n",
                        PercentText(answer.risk), options.hands);
    text += fmt::format("Expected loss:      {} units over {} hands\n", answer.loss, options.hands);
    // The first figure looks at the result after the last hand only, the second at touching that
    // depth at any time on the way.
    text += fmt::format("Normal approximation from the mean and standard deviation (not exact):\n"
                        "  {} % ending {} units down or worse after the {} hands (no barrier)\n"
                        "  {} % reaching {} units down within them (reflection formula)\n",
                        fmt::format("{:#.4g}", 100 * answer.normal.atTheEnd), options.units, options.hands,
                        fmt::format("{:#.4g}", 100 * answer.normal.firstPassage), options.units);
    // An accepted risk has at most two digits before the point and four after it, so the six
    // significant digits of {:g} show it in full and hide the binary rounding of the stored share.
    if (answer.needed)
        text += fmt::format("Bankroll for a risk of at most {} %: {} units (their risk {} %)\n",
                            fmt::format("{:g}", static_cast<double>(100 * *options.risk)), *answer.needed,
                            PercentText(answer.neededRisk));
    return text;
}

// Apart from the game or pay table at the top, the keys are the same in every run: what was not
// asked for is null rather than left out.
Json AnswerJson(const BankrollOptions& options, const Answer& answer)
{
    Json json;
    if (options.game.empty())
        AddPayTableJson(json, options.table);
    else
        json["game"] = GameJson(*answer.chosen);
    const PlayFigures& play = answer.play;
    json["play"] = play.name;
    json["chart"] = options.chart.empty() ? Json(nullptr) : Json(options.chart);
    json["return"] = JsonNumber(static_cast<double>(play.value) / static_cast<double>(play.total));
    // The counts are 128-bit, wider than a JSON number can be relied on to carry, so the reduced
    // fraction is handed on as decimal text.
    const Fraction exact = Reduced(play.value, play.total);
    json["return_fraction"] = FractionJson(DecimalString(exact.numerator), DecimalString(exact.denominator));
    json["variance"] = JsonNumber(play.variance.value);
    json["units"] = options.units;
    json["hands"] = options.hands;
    json["cashback_percent"] = CashbackPercent(options.cashback);
    json["risk_percent"] = JsonNumber(static_cast<double>(100 * answer.risk));
    // The same six digits as in the text report, made from the long double before it is narrowed
    // to a double.
    json["risk_percent_digits"] = PercentText(answer.risk);
    // Read back from the rounded text, so the JSON and the text report agree to the four decimals.
    json["expected_loss"] = JsonNumber(std::strtod(answer.loss.c_str(), nullptr));
    json["normal_end_percent"] = JsonNumber(static_cast<double>(100 * answer.normal.atTheEnd));
    json["normal_reflection_percent"] = JsonNumber(static_cast<double>(100 * answer.normal.firstPassage));
    json["safe_units"] = answer.safeFrom;
    json["target_risk_percent"] = options.risk ? JsonNumber(static_cast<double>(100 * *options.risk)) : Json(nullptr);
    json["units_needed"] = answer.needed ? Json(*answer.needed) : Json(nullptr);
    json["units_needed_risk_percent"] =
        answer.needed ? JsonNumber(static_cast<double>(100 * answer.neededRisk)) : Json(nullptr);
    return json;
}

// The work is finished before anything is written, so an error in it leaves no half-written
// report.
void Run(const BankrollOptions& options)
{
    const Answer answer = Work(options);
    if (options.json)
        WriteJson(AnswerJson(options, answer));
    else
        WriteText(AnswerText(options, answer));
}

// "5", "5%", "0.25 %" read as whole ten-thousandths of a per cent: digits, at most four after a
// point, and a per cent sign if any.
std::optional<std::int64_t> TenThousandthsOfPercent(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    if (!text.empty() && text.back() == '%')
        text.pop_back();
    const std::size_t point = text.find('.');
    // Without a point, find gives npos and substr takes the whole text.
    const std::string whole = text.substr(0, point);
    const std::string part = point == std::string::npos ? std::string() : text.substr(point + 1);
    // True for an empty string too, which is why the missing whole part and the missing decimals
    // are tested separately below.
    auto digits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
    // Refuses ".5", "5." and any sign. The length limits also keep stoll in range: the largest
    // result is 9,999,999. Callers set the tighter bounds.
    if (whole.empty() || whole.size() > 3 || !digits(whole) || !digits(part) || part.size() > 4 ||
        (point != std::string::npos && part.empty()))
        return std::nullopt;
    // The decimals are padded on the right to four places: "0.25" gives "2500" and so 2,500, "5"
    // gives 50,000.
    return std::stoll(whole) * 10'000 + (part.empty() ? 0 : std::stoll(part + std::string(4 - part.size(), '0')));
}

}  // namespace

void AddBankrollCommand(CLI::App& program)
{
    // Parsing happens after this function has returned. The options hold references into this
    // struct, and the copies of the pointer captured by the callbacks keep it alive for them.
    auto options = std::make_shared<BankrollOptions>();
    CLI::App* command = AddCommand(
        program, "bankroll",
        "The risk of ruin: the chance that a bankroll of B units\n"
        "(a unit is one hand's stake) can no longer stake a hand\n"
        "within N hands, worked out exactly over the bankroll from\n"
        "one hand's payouts under the best play (or a chart), hands\n"
        "independent; with --risk, the fewest units whose risk is at\n"
        "most R. Beside it the expected loss and what the normal\n"
        "approximation says. The walk takes hands x bankroll steps:\n"
        "hence at most 100,000 hands (about a minute) and 1,000,000\n"
        "units (more than the hands cannot be ruined at all).",
        "Examples:\n  tarvello-odds bankroll --game jacks-or-better-9/6 --units 160 --hands 1600\n"
        "  tarvello-odds bankroll --game jacks-or-better-9/6 --tier beginner --units 400 --hands 10000 --risk 5%\n"
        "  tarvello-odds bankroll --game jacks-or-better-9/6 --units 100 --hands 5000 --cashback 0.25%");
    AddPayOptions(*command, options->table);
    AddGameOption(*command, options->game);
    // In CLI11 an empty string from a validator means accepted, any other text is the error shown.
    // A tier that gets past this is one ParseTier knows.
    CLI::Option* tier =
        command->add_option("--tier", options->tier, "play by this game's generated chart of the tier:\nbeginner, intermediate or expert (default: the best play)")
            ->type_name("TIER")
            ->check(CLI::Validator(
                [](std::string& name) {
                    return ParseTier(name) ? std::string()
                                           : "'" + name + "' is no tier (beginner, intermediate or expert)";
                },
                ""));
    CLI::Option* chart =
        command->add_option("--chart", options->chart, "play by the chart in FILE")->type_name("FILE");
    // Giving both is a parsing error, so ChartPlay never has to choose between a chart and a tier.
    chart->excludes(tier);
    command->add_option("--units", options->units, fmt::format("the bankroll in units, 1 to {}", MaxUnits))
        ->type_name("B")
        ->required()
        ->transform(WholeNumber(1, MaxUnits, fmt::format("number of units from 1 to {}", MaxUnits)));
    // The upper bound limits the running time, which --units does not affect.
    command->add_option("--hands", options->hands, fmt::format("the hands to play, 1 to {}", MaxHands))
        ->type_name("N")
        ->required()
        ->transform(WholeNumber(1, MaxHands,
                                fmt::format("number of hands from 1 to {} (the walk grows with their square)",
                                            MaxHands)));
    command
        ->add_option_function<std::string>(
            "--risk",
            [options](const std::string& text) {
                // The dereference relies on the check below, which CLI11 runs before this
                // function. "5%" becomes 50,000 / 1,000,000 = 0.05.
                options->risk = static_cast<long double>(*TenThousandthsOfPercent(text)) / 1'000'000;
            },
            "also the fewest units whose risk is at most R per cent,\nabove 0 and below 100 (5%, 0.5)")
        ->type_name("R%")
        ->check(CLI::Validator(
            [](std::string& text) {
                const std::optional<std::int64_t> risk = TenThousandthsOfPercent(text);
                // Accepts 1 to 999,999, that is 0.0001 % to 99.9999 %.
                return risk && *risk > 0 && *risk < 100 * 10'000
                           ? std::string()
                           : "'" + text + "' is no risk above 0 and below 100 % (at most four decimals)";
            },
            ""));
    command
        ->add_option_function<std::string>(
            "--cashback",
            [options](const std::string& text) {
                // Ten-thousandths of a per cent are millionths of a stake.
                static_assert(CashbackScale == 1'000'000);
                options->cashback = *TenThousandthsOfPercent(text);
                // Rebuilt from the number, so "0.2500%" is shown as 0.25.
                options->cashbackText = fmt::format("{:g}", CashbackPercent(options->cashback));
            },
            "C per cent of every stake paid back each hand, 0 to\nbelow 100, at most four decimals (0.25%)")
        ->type_name("C%")
        ->check(CLI::Validator(
            [](std::string& text) {
                const std::optional<std::int64_t> cashback = TenThousandthsOfPercent(text);
                // Unlike the risk, zero is accepted here and reports the same as leaving the
                // option out.
                return cashback && *cashback < 100 * 10'000
                           ? std::string()
                           : "'" + text + "' is no cashback from 0 to below 100 % (at most four decimals)";
            },
            ""));
    AddJsonFlag(*command, options->json);
    // CLI11 calls this once the command line has been parsed, so all options are in place when Run
    // reads them.
    command->callback([options] { Run(*options); });
}

}  // namespace odds::cli
