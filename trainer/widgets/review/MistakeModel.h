#pragma once
// The player's mistakes from the hand history as a table for the review: deal, hold, best hold,
// what it cost, the time taken to decide, the date and the deciding chart line, costliest or
// newest first, of one line or all.
// The rows are read from the history a page at a time as the view scrolls to them (canFetchMore /
// fetchMore), so a history of 100,000 hands is not read whole to show the first screen; no query
// stays open between pages, so the store goes on writing hands, as do other trainers.

#include "History.h"
#include "TierCharts.h"

#include <QAbstractTableModel>

#include <map>
#include <string>
#include <vector>

namespace trainer {

class MistakeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // What a player looks at first comes first; the chart line, last, takes the room that is left.
    enum Column { DealColumn, HoldColumn, BestColumn, CostColumn, TimeColumn, DateColumn, LineColumn, ColumnCount };

    // The history and the charts must outlive the model.
    MistakeModel(const History& history, const std::vector<TierChart>& charts, QObject* parent = nullptr);
    // The charts of the game whose mistakes are listed, which name their lines (null: none known;
    // the lines are named as recorded). Refresh shows them.
    void SetCharts(const std::vector<TierChart>* charts);

    const MistakeFilter& Filter() const noexcept { return filter_; }
    // Reads the mistakes again from the first, as the filter says.
    void SetFilter(const MistakeFilter& filter);
    void Refresh();
    // Lets go of the rows.
    void Clear();

    const StoredHand& Hand(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    // The row of the hand among the rows read so far; -1 when it is not among them.
    int RowOf(std::int64_t id) const;
    // "Beginner, line 3: …": the rule as the tier's chart words it, at its place there now; its
    // recorded place and text when the chart no longer has it.
    QString LineText(odds::Tier tier, const std::string& rule, int line) const;
    // When a hand was played, short: the locale's short date and the time to the minute.
    static QString DateText(std::int64_t timeMs);
    // A hold kept after a hint, marked: "QH JH (hinted)".
    static QString HintedText(const QString& hold);
    // How long the player took to decide, in seconds to a tenth: "4.2 s".
    static QString DecideText(std::int64_t decideMs);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    // Rows read at a time: a few screens.
    static constexpr int Batch = 100;

    const History& history_;
    const std::vector<TierChart>* charts_ = nullptr;
    // Per tier, each rule's index in the chart, by its text.
    std::vector<std::map<std::string, int>> ruleIndex_;
    MistakeFilter filter_;
    std::vector<StoredHand> rows_;
    bool more_ = false;  // the last page was full
};

}  // namespace trainer
