/*
 * Serves the history's mistakes to a table view page by page. SetFilter and Refresh empty the rows
 * and read the first page; the view then asks for more through canFetchMore and fetchMore, each
 * page starting after the last row held, until one comes back short. Clear leaves the model empty
 * and stops the fetching until the next Refresh. Cell texts are made on demand from the stored
 * hands, with the index built by SetCharts giving a recorded rule its present wording.
 */
#include "MistakeModel.h"

#include "Combinatorics.h"
#include "Wording.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace trainer {

MistakeModel::MistakeModel(const History& history, const std::vector<TierChart>& charts, QObject* parent)
    : QAbstractTableModel(parent), history_(history)
{
    // No rows are read here: more_ starts false, so a view fetches nothing before SetFilter or
    // Refresh is called.
    SetCharts(&charts);
}

void MistakeModel::SetCharts(const std::vector<TierChart>* charts)
{
    charts_ = charts;
    ruleIndex_.clear();
    if (!charts_)
        return;
    // One map for each chart, in the vector's order. LineText finds them by the tier's numeric
    // value, so the charts must stand in the order of the tiers.
    for (const TierChart& chart : *charts_) {
        std::map<std::string, int>& index = ruleIndex_.emplace_back();
        // emplace keeps the first entry, so a rule text that occurs twice in a chart leads to its
        // first place.
        for (int rule = 0; rule < chart.chart.RuleCount(); ++rule)
            index.emplace(chart.chart.RuleText(rule), rule);
    }
}

void MistakeModel::SetFilter(const MistakeFilter& filter)
{
    filter_ = filter;
    Refresh();
}

void MistakeModel::Refresh()
{
    beginResetModel();
    rows_.clear();
    // Must be set before fetchMore, which returns at once while it is false. The reset is closed
    // first as well, because fetchMore announces an insertion of its own.
    more_ = true;
    endResetModel();
    fetchMore({});
}

void MistakeModel::Clear()
{
    beginResetModel();
    rows_.clear();
    // clear() alone would keep the vector's memory allocated.
    rows_.shrink_to_fit();
    more_ = false;
    endResetModel();
}

int MistakeModel::RowOf(std::int64_t id) const
{
    for (std::size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].id == id)
            return static_cast<int>(row);
    return -1;
}

QString MistakeModel::LineText(odds::Tier tier, const std::string& rule, int line) const
{
    const auto place = static_cast<std::size_t>(tier);
    QString text;
    // The bounds test also covers missing charts: ruleIndex_ is then empty, so charts_ is not
    // dereferenced while null.
    if (place < ruleIndex_.size() && ruleIndex_[place].count(rule))
        text = Wording::RuleLine((*charts_)[place].chart, {ruleIndex_[place].at(rule), 0});
    else
        text =
            QCoreApplication::translate("trainer::Wording", "line %1: %2").arg(line).arg(QString::fromStdString(rule));
    return tr("%1, %2").arg(Wording::TierTitle(tier), text);
}

QString MistakeModel::DateText(std::int64_t timeMs)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(timeMs).toLocalTime();
    return QLocale().toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           time.time().toString(QStringLiteral("HH:mm"));
}

QString MistakeModel::HintedText(const QString& hold)
{
    return tr("%1 (hinted)").arg(hold);
}

QString MistakeModel::DecideText(std::int64_t decideMs)
{
    return tr("%1 s").arg(QLocale().toString(static_cast<double>(decideMs) / 1000.0, 'f', 1));
}

int MistakeModel::rowCount(const QModelIndex& parent) const
{
    // The cells of a table have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MistakeModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MistakeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const HandRecord& hand = rows_[static_cast<std::size_t>(index.row())].hand;
    if (role == Qt::TextAlignmentRole)
        return index.column() == CostColumn || index.column() == TimeColumn
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    // The whole row in every cell's tooltip: a narrow review leaves columns out.
    if (role == Qt::ToolTipRole) {
        QStringList lines;
        // Both calls use the default display role, so they do not come back into this branch.
        for (int column = 0; column < ColumnCount; ++column)
            lines.append(tr("%1: %2").arg(headerData(column, Qt::Horizontal).toString(),
                                          data(index.siblingAtColumn(column)).toString()));
        return lines.join(QLatin1Char('\n'));
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case DateColumn:
        return DateText(hand.timeMs);
    case DealColumn:
        // 31 has the five lowest bits set and so selects the whole deal, where the hold columns
        // pass a mask of the cards kept.
        return Wording::HoldText(hand.dealt, 31u);
    case HoldColumn:
        // Listed, but no mistake of the player's own: the chart line was shown before the draw.
        return hand.hinted ? HintedText(Wording::HoldText(hand.dealt, hand.hold))
                           : Wording::HoldText(hand.dealt, hand.hold);
    case BestColumn:
        return Wording::HoldText(hand.dealt, hand.bestHold);
    case CostColumn:
        return Wording::Number(static_cast<double>(hand.LossScaled()) / static_cast<double>(LossScale));
    case LineColumn:
        return LineText(hand.tier, hand.rule, hand.line);
    case TimeColumn:
        return DecideText(hand.decideMs);
    default:
        return {};
    }
}

QVariant MistakeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section == TimeColumn)
        return tr("The time taken to decide, from the deal to the draw");
    // The base class numbers the rows and answers the other roles. The tooltip above must be
    // handled before this, as its role would be passed on here.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case DateColumn:
        return tr("Date");
    case DealColumn:
        return tr("Deal");
    case HoldColumn:
        return tr("Your hold");
    case BestColumn:
        return tr("Best hold");
    case CostColumn:
        return tr("Cost");
    case LineColumn:
        return tr("Chart line");
    case TimeColumn:
        return tr("Took");
    default:
        return {};
    }
}

bool MistakeModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && more_;
}

void MistakeModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // The last row held tells the history where to go on, and null asks for the first page. The
    // rows must therefore stay in the order in which they were read.
    const std::vector<StoredHand> batch = history_.MistakesPage(filter_, rows_.empty() ? nullptr : &rows_.back(), Batch);
    // Set before the return for an empty page, or the view would go on asking. 250 mistakes come
    // as 100, 100 and 50, and the short page ends it; exactly 200 take a third, empty page to find
    // the end.
    more_ = static_cast<int>(batch.size()) == Batch;
    if (batch.empty())
        return;
    const int first = rowCount();
    // The last row is inclusive: 50 hands added after 100 are rows 100 to 149. An empty batch
    // would give a last row before the first, which is why it returns above.
    beginInsertRows({}, first, first + static_cast<int>(batch.size()) - 1);
    rows_.insert(rows_.end(), batch.begin(), batch.end());
    endInsertRows();
}

}  // namespace trainer
