#pragma once
// Drills on the chart lines a player misses: which line to drill next, and a deal that line
// decides, every one of its deals equally likely. Plain C++ (no Qt), tested as logic.

#include "Chart.h"
#include "Game.h"
#include "HandRecord.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace trainer {

// The deals each line of a chart decides, as the suit classes of deals (each with its number of
// deals) grouped by line. Made once per chart: every class is decided by the chart, about 50 ms.
class DrillDeals {
public:
    // game: the chart's game, whose deck (with the joker, when it has one) is dealt; null for this table.
    explicit DrillDeals(const odds::Chart& chart, const odds::Game* game = nullptr);

    int Lines() const noexcept { return static_cast<int>(lineStart_.size()) - 1; }
    // How many of the game's deals (2,598,960 of 52 cards) line `line` (from 0) decides.
    std::int64_t Deals(int line) const;
    // A deal line `line` decides, each of its deals equally likely and its cards in a random
    // order: a class drawn by its number of deals, then a random renaming of the suits and a
    // random order. Every renaming gives each deal of the class equally often, so no deal is
    // favoured and nothing is rejected. The line must decide some deal.
    odds::FiveCards Draw(int line, std::mt19937_64& random) const;

private:
    std::vector<odds::FiveCards> cards_;    // the classes, line by line
    std::vector<std::int64_t> cumulative_;  // deals of the line's classes up to and with this one
    std::vector<std::size_t> lineStart_;    // where each line's classes start in cards_
};

// What the history says of one line of the drilled tier.
struct LineHistory {
    int decided = 0;      // hands it decided
    int missed = 0;       // of them, the mistakes (HandRecord::Mistake)
    double givenUp = 0;   // the payout those misses gave up, summed
    int rightInARow = 0;  // the latest hands on it that were right, without a miss between
};

struct DrillLine {
    int line = 0;         // from 0
    double missRate = 0;  // smoothed
    double missCost = 0;  // per miss, smoothed
    bool learned = false;
    double weight = 0;  // the chance of being drilled, up to a common factor
};

// Lines are drilled in proportion to how often the player misses them and what a miss costs.
// Both are smoothed towards what nobody's history says yet, so that a line seen twice is not
// judged on two hands: the miss rate as if two more hands had been seen, one of them missed, and
// the cost per miss as if one more miss had given up the line's least mistake. With no history,
// every line's rate is one half and the lines whose least mistake costs most come first. A line
// the player has held right RightInARowToLearn times in a row is learned: it keeps a tenth of its
// weight, so it comes back now and then while the others take its place.
class DrillPlan {
public:
    static constexpr int RightInARowToLearn = 5;
    static constexpr double LearnedShare = 0.1;

    // leastMiss: per line, what the least mistake on one of its deals gives up (the chart's
    // figures); history: per line, the same length. Lines that decide no deal are never drilled.
    DrillPlan(const std::vector<double>& leastMiss, std::vector<LineHistory> history,
              const std::vector<std::int64_t>& deals);

    const std::vector<DrillLine>& Lines() const noexcept { return lines_; }
    // A line drawn by weight.
    int Choose(std::mt19937_64& random) const;
    // A hand drilled on the line was held right or not (giving up givenUp).
    void Record(int line, bool right, double givenUp);
    const LineHistory& History(int line) const { return history_.at(static_cast<std::size_t>(line)); }

private:
    void Weigh(std::size_t line);

    std::vector<double> leastMiss_;
    std::vector<LineHistory> history_;
    std::vector<bool> dealt_;  // the line decides some deal
    std::vector<DrillLine> lines_;
};

// A drill on one chart: its deals, the plan made from the player's history, and the line of the
// hand dealt last.
class DrillSession {
public:
    // leastMiss: the chart's figures, per line; history: by rule text, as the history store reads
    // it. random: the drills' random source, which must outlive the session; it goes on from drill
    // to drill (a change of tier makes a new session), so no drill deals the same hands again.
    // game: the chart's, as DrillDeals takes it.
    DrillSession(const odds::Chart& chart, const std::vector<double>& leastMiss,
                 const std::map<std::string, LineHistory>& history, std::mt19937_64& random,
                 const odds::Game* game = nullptr);

    const odds::Chart& Chart() const noexcept { return *chart_; }
    // The next drill deal; Line() is the line it is drilled for.
    odds::FiveCards Next();
    int Line() const noexcept { return line_; }
    const DrillLine& Figures() const { return plan_.Lines().at(static_cast<std::size_t>(line_)); }
    const LineHistory& History() const { return plan_.History(line_); }
    // The drilled hand as recorded: a mistake or not, and what it gave up against the best.
    void Record(const HandRecord& hand);

private:
    static std::vector<LineHistory> ByLine(const odds::Chart& chart, const std::map<std::string, LineHistory>& history);
    static std::vector<std::int64_t> DealsByLine(const DrillDeals& deals);

    const odds::Chart* chart_;
    DrillDeals deals_;
    DrillPlan plan_;
    std::mt19937_64* random_;
    int line_ = 0;
};

}  // namespace trainer
