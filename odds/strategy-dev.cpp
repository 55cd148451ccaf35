// A developer's driver of the chart functions until tarvello-odds carries the strategy command
// and hand --chart. Usage:
//   tarvello-strategy-dev [--tier T | --lines N | --chart FILE] [--pays LIST] [--min-pair RANK]
//                         [--json] [--holds FILE] [--hand CARD CARD CARD CARD CARD]

#include "StrategyCommand.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

// Turns the command line into StrategyOptions and then does one of two jobs. With --hand it reads
// a chart from a file and prints the result for five cards; otherwise it runs the strategy, writes
// a holds file if one was named, and prints the outcome. Parsing finishes before either job
// starts, so the rules given by --pays and --min-pair apply to both. A bad option and a
// std::exception from a later step end the same way, with a message on stderr and exit status 2.
int main(int argc, char** argv)
{
    using namespace odds;
    try {
        StrategyOptions options;
        options.tier = Tier::Beginner;
        bool json = false;
        std::string holds;
        std::vector<std::string> hand;
        // "strategy" first, as tarvello-odds will be called, is allowed and says nothing more.
        for (int i = argc > 1 && std::string_view(argv[1]) == "strategy" ? 2 : 1; i < argc; ++i) {
            const std::string_view arg = argv[i];
            // Steps i onto the option's value, and the loop's own ++i then moves past it. The
            // check comes first because argv[argc] is a null pointer.
            auto value = [&]() -> std::string {
                if (i + 1 >= argc)
                    throw std::runtime_error(std::string(arg) + " needs a value");
                return argv[++i];
            };
            if (arg == "--tier") {
                const auto tier = ParseTier(value());
                if (!tier)
                    throw std::runtime_error("--tier: beginner, intermediate or expert");
                options.tier = tier;
            } else if (arg == "--lines") {
                // Drops the Beginner default, or a tier given earlier, so the line count stands
                // without a tier.
                options.tier.reset();
                options.lines = std::stoi(value());
            } else if (arg == "--chart") {
                options.chart = value();
            } else if (arg == "--pays") {
                std::string error;
                const auto pays = ParsePayouts(value(), error);
                if (!pays)
                    throw std::runtime_error(error);
                options.rules.payouts = *pays;
            } else if (arg == "--min-pair") {
                const auto rank = ParseRank(value());
                if (!rank)
                    throw std::runtime_error("--min-pair: a rank");
                options.rules.minPair = *rank;
            } else if (arg == "--json") {
                json = true;
            } else if (arg == "--holds") {
                holds = value();
            } else if (arg == "--hand") {
                // Takes all remaining arguments, so --hand must be the last option: five cards
                // followed by --json give six entries and fail the count check below.
                while (i + 1 < argc)
                    hand.push_back(argv[++i]);
            } else {
                throw std::runtime_error("unknown option " + std::string(arg));
            }
        }
        if (!hand.empty()) {
            if (!options.chart || hand.size() != 5)
                throw std::runtime_error("--hand needs --chart and five cards");
            const Chart chart = ReadChartFile(*options.chart, options.rules);
            FiveCards cards{};
            for (std::size_t k = 0; k < 5; ++k) {
                const auto card = ParseCard(hand[k]);
                if (!card)
                    throw std::runtime_error("no card: " + hand[k]);
                cards[k] = *card;
            }
            std::cout << (json ? HandChartJson(chart, cards).dump() + "\n" : HandChartText(chart, cards));
            // Leaves before RunStrategy, so --tier, --lines and --holds have no effect alongside
            // --hand.
            return 0;
        }
        const StrategyResult result = RunStrategy(options);
        if (!holds.empty())
            WriteHoldsFile(result.chart, holds, options.threads);
        std::cout << (json ? StrategyJson(result).dump(2) + "\n" : StrategyText(result));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "tarvello-strategy-dev: " << error.what() << '\n';
        return 2;
    }
}
