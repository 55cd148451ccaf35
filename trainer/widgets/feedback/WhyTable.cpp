/*
 * Shows the chance of each final hand and the expected payout in a grid of labels, for one hold or
 * two. ShowHolds makes the labels through Build on its first call and afterwards only changes
 * their text and visibility. SetGame drops the rows and makes new ones, because their number and
 * captions depend on the game. A filled heads_ is the sign that the labels exist, so before the
 * first ShowHolds SetGame just keeps the game and Clear does nothing.
 */
#include "WhyTable.h"

#include "Wording.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>

namespace trainer {

namespace {

constexpr int YourColumn = 0;
constexpr int BestColumn = 1;

// Row r shows code 9 - r: royal flush at the top, as on the table's pay table.
constexpr int CodeOfRow(int row) noexcept
{
    return odds::CodeCount - 1 - row;
}

}  // namespace

WhyTable::WhyTable(QWidget* parent) : QWidget(parent)
{
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setVerticalSpacing(0);
    grid_->setHorizontalSpacing(10);
    setAccessibleName(tr("Chances after the draw"));
}

// Plain labels made once, at the first draw (a start-up shows none of them): the table is
// rewritten on every draw and must cost next to nothing.
void WhyTable::Build()
{
    // Short heads: the holds' captions stand beside the table already.
    const QString heads[] = {tr("Yours"), tr("Best")};
    for (int column : {YourColumn, BestColumn}) {
        auto* head = new QLabel(heads[column], this);
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->addWidget(head, 0, column + 1);
        heads_[static_cast<std::size_t>(column)] = head;
    }
    BuildRows();
}

// Without a game there is one row fewer than there are codes: rows 0 to 8 show codes 9 down to 1,
// and code 0 has no row. The index HandRows() itself belongs to the expected payout.
int WhyTable::HandRows() const noexcept
{
    return game_ ? game_->LineCount() : odds::CodeCount - 1;
}

// The row must be below HandRows(). With a game set the row indexes the result's lines directly,
// so the result must have been counted for that same game.
std::int64_t WhyTable::PayingDraws(const odds::HoldResult& result, int row) const noexcept
{
    return game_ ? result.lines[static_cast<std::size_t>(row)] : result.PayingDraws(CodeOfRow(row));
}

void WhyTable::BuildRows()
{
    const QString heads[] = {tr("Yours"), tr("Best")};
    rows_.resize(static_cast<std::size_t>(HandRows() + 1));
    for (int r = 0; r <= HandRows(); ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        const QString caption = r == HandRows()                    ? tr("Expected payout")
                                : game_ ? Wording::LineName(*game_, r)
                                        : Wording::HandName(static_cast<HandCode>(CodeOfRow(r)));
        row.caption = new QLabel(caption, this);
        // Grid row 0 holds the heads and grid column 0 the captions, hence the + 1 on rows here
        // and on value columns below.
        grid_->addWidget(row.caption, r + 1, 0);
        for (int column : {YourColumn, BestColumn}) {
            auto* value = new QLabel(this);
            value->setTextFormat(Qt::PlainText);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setAccessibleName(caption + QStringLiteral(", ") + heads[column]);
            grid_->addWidget(value, r + 1, column + 1);
            row.values[static_cast<std::size_t>(column)] = value;
        }
    }
}

void WhyTable::SetGame(std::shared_ptr<const odds::Game> game)
{
    game_ = std::move(game);
    // Deleting a label also takes it out of the grid and out of this widget's children, so the new
    // rows can take the same cells.
    for (const Row& row : rows_) {
        delete row.caption;
        for (QLabel* value : row.values)
            delete value;
    }
    rows_.clear();
    // Before the first ShowHolds there is nothing to rebuild: Build will make the rows from the
    // game kept here. Otherwise Clear hides the new, empty rows and the heads until holds are
    // shown again.
    if (heads_[YourColumn]) {
        BuildRows();
        Clear();
    }
}

QString WhyTable::Chance(double chance)
{
    return tr("%1 %").arg(QLocale().toString(100.0 * chance, 'f', 2));
}

void WhyTable::SetRowVisible(const Row& row, bool visible, bool twoColumns)
{
    row.caption->setVisible(visible);
    row.values[YourColumn]->setVisible(visible);
    row.values[BestColumn]->setVisible(visible && twoColumns);
}

void WhyTable::Clear()
{
    if (!heads_[YourColumn])
        return;  // nothing shown yet
    for (const Row& row : rows_) {
        for (QLabel* value : row.values)
            value->clear();
        SetRowVisible(row, false, false);
    }
    for (QLabel* head : heads_)
        head->hide();
}

void WhyTable::ShowHolds(const odds::HoldResult& yours, const odds::HoldResult* best)
{
    if (!heads_[YourColumn])
        Build();
    const bool twoColumns = best != nullptr;
    // One column: the player's hold is the best (the verdict says so).
    heads_[YourColumn]->setText(twoColumns ? tr("Yours") : tr("Best"));
    heads_[YourColumn]->show();
    heads_[BestColumn]->setVisible(twoColumns);
    for (int r = 0; r <= HandRows(); ++r) {
        const Row& row = rows_[static_cast<std::size_t>(r)];
        if (r == HandRows()) {
            row.values[YourColumn]->setText(Wording::Number(yours.Ev()));
            row.values[BestColumn]->setText(twoColumns ? Wording::Number(best->Ev()) : QString());
            SetRowVisible(row, true, twoColumns);
            continue;
        }
        // Dividing as doubles keeps the fraction: 1 paying draw of 47 gives 0.0213, written as
        // 2.13 %.
        const auto chance = [&](const odds::HoldResult& result) {
            return Chance(static_cast<double>(PayingDraws(result, r)) / static_cast<double>(result.draws));
        };
        // One hold that can make the hand is enough to show the row. If yours has 0 such draws and
        // the best has 5, your cell reads 0.00 % beside the best hold's chance; if neither has
        // any, the row is hidden.
        const bool possible = PayingDraws(yours, r) > 0 || (twoColumns && PayingDraws(*best, r) > 0);
        row.values[YourColumn]->setText(possible ? chance(yours) : QString());
        row.values[BestColumn]->setText(possible && twoColumns ? chance(*best) : QString());
        SetRowVisible(row, possible, twoColumns);
    }
}

}  // namespace trainer
