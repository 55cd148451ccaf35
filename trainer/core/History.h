#pragma once
// The hand history as the rest of the trainer sees it: hands written one at a time, the all-time
// statistics, and the questions the review, the drills and the progress ask of it. The store
// (trainer/store, SQLite through Qt SQL) is the one kept on disk; the widgets and the tests of the
// logic know only this.

#include "Drill.h"
#include "HandRecord.h"
#include "Statistics.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace trainer {

struct StoredHand {
    std::int64_t id = 0;  // the row's key in the history
    HandRecord hand;
};

// Which mistakes the review lists, and in which order.
struct MistakeFilter {
    enum class Order { Costliest, Newest };
    Order order = Order::Costliest;
    // Only the mistakes decided by this line (a tier's chart and the rule's text); all when unset.
    std::optional<std::pair<odds::Tier, std::string>> line;
    // Only the mistakes made in this game (HandRecord::game): a review never mixes games.
    std::string game = ThisTableName();
};

// A chart line the history has mistakes on: its place in the chart when it was last missed, and
// how many of them count (hinted hands apart, as in the statistics).
struct MistakeLine {
    odds::Tier tier = odds::Tier::Beginner;
    std::string rule;
    int line = 1;
    std::int64_t mistakes = 0;
    bool operator==(const MistakeLine&) const = default;
};

class History {
public:
    virtual ~History() = default;

    // Writes the hand. False when it is kept in memory instead, to be written later.
    virtual bool Record(const HandRecord& hand) = 0;
    // Everything recorded, with what other trainers wrote to the same history: every game's
    // hands, each game's lines under its own LinesKey.
    virtual Statistics AllTime() const = 0;
    // The game's hands alone, counted as Statistics::RecordInGame counts them (the figures
    // imported from earlier versions are this table's).
    virtual Statistics AllTime(const std::string& game) const = 0;
    // The games the history holds hands of, by name.
    virtual std::vector<std::string> Games() const = 0;
    // Every hand, oldest first; visit returns false to stop. False with a reason when the history
    // cannot be read.
    virtual bool ReadHands(const std::function<bool(const HandRecord&)>& visit, std::string* reason) const = 0;
    // The mistakes (HandRecord::Mistake), the costliest first (newest first among equals) or the
    // newest first: at most `limit` of them (all when negative), those after `after` (a hand an
    // earlier page gave) when it is given, so a long list is read a page at a time. Empty when
    // nothing can be read.
    virtual std::vector<StoredHand> MistakesPage(const MistakeFilter& filter, const StoredHand* after,
                                                 int limit) const = 0;
    // The lines those mistakes were made on in the game, by tier and place in the chart.
    virtual std::vector<MistakeLine> MistakeLines(const std::string& game) const = 0;
    // The game's tier's chart lines as its recorded hands saw them, by rule text (LineHistory);
    // hinted hands left out. Empty when the history cannot be read.
    virtual std::map<std::string, LineHistory> LineHistories(const std::string& game, odds::Tier tier) const = 0;
};

}  // namespace trainer
