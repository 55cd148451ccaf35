#include "ReviewDock.h"

#include "FeedbackPanel.h"
#include "MistakeModel.h"
#include "Session.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace trainer {

ReviewDock::ReviewDock(const History& history, const std::vector<TierChart>& charts, CardFaces& faces,
                       QWidget* parent)
    : QDockWidget(tr("Review"), parent), charts_(charts), history_(history)
{
    setObjectName(QStringLiteral("review"));
    model_ = new MistakeModel(history_, charts_, this);
    feedback_ = new FeedbackPanel(faces, this);
    Build();
    // Nothing held while nobody looks; whoever shows the dock calls HistoryChanged.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (!visible)
            model_->Clear();
    });
}

void ReviewDock::Build()
{
    auto* content = new QWidget(this);
    order_ = new QComboBox(content);
    order_->addItem(tr("Most costly first"));
    order_->addItem(tr("Newest first"));
    order_->setAccessibleName(tr("Order"));
    line_ = new QComboBox(content);
    // Rules can be long: the list opens wide, the box itself stays narrow.
    line_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    line_->setMinimumContentsLength(24);
    line_->setAccessibleName(tr("Chart line"));
    auto* choices = new QFormLayout;
    choices->addRow(tr("&Order:"), order_);
    choices->addRow(tr("Chart &line:"), line_);

    empty_ = new QLabel(tr("No mistakes in the history yet."), content);
    empty_->setWordWrap(true);
    table_ = new QTableView(content);
    table_->setModel(model_);
    table_->setAccessibleName(tr("Mistakes"));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setTextElideMode(Qt::ElideRight);
    // Widths from sample texts, not from the rows: sizing to contents would read them all.
    const QFontMetrics metrics = table_->fontMetrics();
    const std::pair<int, QString> widths[] = {
        {MistakeModel::DateColumn,
         MistakeModel::DateText(QDateTime(QDate(2026, 12, 28), QTime(20, 58)).toMSecsSinceEpoch())},
        {MistakeModel::DealColumn, QStringLiteral("10H 10D KS QH JH")},
        {MistakeModel::HoldColumn, QStringLiteral("10H 9D KS QH")},
        {MistakeModel::BestColumn, QStringLiteral("10H 9D KS QH")},
        {MistakeModel::CostColumn, QStringLiteral("00.0000")},
        {MistakeModel::LineColumn, QString(32, QLatin1Char('x'))},
    };
    for (const auto& [column, sample] : widths)
        table_->setColumnWidth(
            column, std::max(metrics.horizontalAdvance(sample),
                             metrics.horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString())) +
                        16);

    replay_ = new QPushButton(tr("&Play This Deal Again"), content);
    replay_->setEnabled(false);

    auto* layout = new QVBoxLayout(content);
    layout->addLayout(choices);
    layout->addWidget(empty_);
    layout->addWidget(table_, 1);
    layout->addWidget(feedback_);
    layout->addWidget(replay_, 0, Qt::AlignLeft);
    setWidget(content);

    connect(order_, &QComboBox::currentIndexChanged, this, &ReviewDock::ApplyChoices);
    connect(line_, &QComboBox::currentIndexChanged, this, &ReviewDock::ApplyChoices);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& index) {
        chosenId_ = index.isValid() ? std::optional(model_->Hand(index.row()).id) : std::nullopt;
        ShowChosen();
    });
    connect(replay_, &QPushButton::clicked, this, [this] {
        if (const std::optional<StoredHand> chosen = Chosen())
            emit ReplayRequested(chosen->hand);
    });
}

QSize ReviewDock::sizeHint() const
{
    // Room for every column.
    int columns = 0;
    for (int column = 0; column < MistakeModel::ColumnCount; ++column)
        columns += table_->columnWidth(column);
    QSize hint = QDockWidget::sizeHint();
    hint.setWidth(std::max(hint.width(), columns + table_->verticalScrollBar()->sizeHint().width() + 32));
    return hint;
}

void ReviewDock::HistoryChanged()
{
    if (isVisible())
        Refresh();
}

std::optional<StoredHand> ReviewDock::Chosen() const
{
    const int row = chosenId_ ? model_->RowOf(*chosenId_) : -1;
    if (row < 0)
        return std::nullopt;
    return model_->Hand(row);
}

void ReviewDock::Refresh()
{
    FillLines();
    ApplyChoices();
}

// "All lines", then each line with mistakes; the line chosen stays chosen while it has any.
void ReviewDock::FillLines()
{
    const int chosen = line_->currentIndex();
    const std::optional<MistakeLine> before =
        chosen > 0 ? std::optional(lines_[static_cast<std::size_t>(chosen - 1)]) : std::nullopt;
    const QSignalBlocker blocker(line_);
    lines_ = history_.MistakeLines();
    line_->clear();
    line_->addItem(tr("All lines"));
    int again = 0;
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        const MistakeLine& line = lines_[k];
        line_->addItem(tr("%1 (%2)").arg(model_->LineText(line.tier, line.rule, line.line)).arg(line.mistakes));
        if (before && before->tier == line.tier && before->rule == line.rule)
            again = static_cast<int>(k) + 1;
    }
    line_->setCurrentIndex(again);
}

void ReviewDock::ApplyChoices()
{
    MistakeFilter filter;
    filter.order = order_->currentIndex() == 1 ? MistakeFilter::Order::Newest : MistakeFilter::Order::Costliest;
    const int line = line_->currentIndex();
    if (line > 0) {
        const MistakeLine& chosen = lines_[static_cast<std::size_t>(line - 1)];
        filter.line = std::pair(chosen.tier, chosen.rule);
    }
    const std::optional<std::int64_t> id = chosenId_;
    model_->SetFilter(filter);
    empty_->setVisible(model_->rowCount() == 0);
    // The mistake chosen stays chosen if it is among the first rows read.
    const int row = id ? model_->RowOf(*id) : -1;
    if (row >= 0)
        table_->setCurrentIndex(model_->index(row, 0));
    chosenId_ = row >= 0 ? id : std::nullopt;
    ShowChosen();
}

void ReviewDock::ShowChosen()
{
    const std::optional<StoredHand> chosen = Chosen();
    replay_->setEnabled(chosen.has_value());
    feedback_->SetShowingPrevious(false);  // its own title, unless a hand of another game says otherwise
    if (!chosen) {
        feedback_->Clear();
        return;
    }
    const HandRecord& hand = chosen->hand;
    const bool thisTable = hand.game == ThisTableName();
    if (!thisTable && !(game_ && gameCharts_ && hand.game == game_->Definition().name)) {
        feedback_->Clear();
        feedback_->setTitle(tr("A hand of %1: choose that game to see it graded").arg(QString::fromStdString(hand.game)));
        return;
    }
    const GamePointer game = thisTable ? nullptr : game_;
    const odds::Chart& chart = ChartOf(thisTable ? charts_ : *gameCharts_, hand.tier).chart;
    feedback_->SetGame(game);
    feedback_->ShowOutcome(OutcomeOf(hand, chart, game), chart, hand.tier);
}

void ReviewDock::SetGame(GamePointer game, const std::vector<TierChart>* charts)
{
    game_ = std::move(game);
    gameCharts_ = charts;
    if (isVisible())
        ShowChosen();
}

}  // namespace trainer
