#include "ReviewDock.h"

#include "FeedbackPanel.h"
#include "MistakeModel.h"
#include "Scrolled.h"
#include "Session.h"
#include "Wording.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace trainer {

namespace {

// A cell's text and the room the style leaves round it, with a little to spare.
constexpr int CellPadding = 8;
// The chart line's column shows this many letters, and more where the review is wider.
constexpr int LineLetters = 24;

}  // namespace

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
    gameChoice_ = Wording::NewGameChoice(content);
    SetGames({});
    auto* choices = new QFormLayout;
    choices->addRow(tr("Game:"), gameChoice_);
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
    // Rows of two lines (or three where a text needs them), so that the columns are read whole at
    // the width the review opens with: a deal breaks after its third card, a date before its time.
    // The columns that have no room are left out from the last (the chart line first); each row's
    // tooltip says all of it, and the mistake chosen shows it whole below.
    table_->setWordWrap(true);
    table_->setTextElideMode(Qt::ElideRight);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(2 * table_->fontMetrics().lineSpacing() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    // The viewport's width, which a scroll bar coming or going changes too.
    table_->viewport()->installEventFilter(this);
    // Widths from sample texts, not from the rows: sizing to contents would read them all. The
    // samples are the lines the column's widest texts break into.
    const QFontMetrics metrics = table_->fontMetrics();
    const QFontMetrics headings = table_->horizontalHeader()->fontMetrics();
    const QString cards = QStringLiteral("10H 10D KS");
    const std::pair<int, QStringList> widths[] = {
        {MistakeModel::DealColumn, {cards}},
        {MistakeModel::HoldColumn, {cards, MistakeModel::HintedText(QStringLiteral("QH"))}},
        {MistakeModel::BestColumn, {cards}},
        {MistakeModel::CostColumn, {QStringLiteral("00.0000")}},
        {MistakeModel::TimeColumn, {MistakeModel::DecideText(888'800)}},
        {MistakeModel::DateColumn,
         {QLocale().toString(QDate(2026, 12, 28), QLocale::ShortFormat), QStringLiteral("20:58")}},
        {MistakeModel::LineColumn, {QString(LineLetters, QLatin1Char('x'))}},
    };
    for (const auto& [column, lines] : widths) {
        int width = headings.horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString());
        for (const QString& line : lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        table_->setColumnWidth(column, width + CellPadding);
    }
    for (int column = 0; column < MistakeModel::ColumnCount; ++column)
        widths_[static_cast<std::size_t>(column)] = table_->columnWidth(column);
    connect(model_, &QAbstractItemModel::rowsInserted, table_, [this](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            table_->resizeRowToContents(row);
    });
    connect(model_, &QAbstractItemModel::modelReset, table_, &QTableView::resizeRowsToContents);

    replay_ = new QPushButton(tr("Play This Deal &Again"), content);
    replay_->setEnabled(false);

    auto* layout = new QVBoxLayout(content);
    layout->addLayout(choices);
    layout->addWidget(empty_);
    layout->addWidget(table_, 1);
    layout->addWidget(feedback_);
    layout->addWidget(replay_, 0, Qt::AlignLeft);
    // A mistake's feedback can be wider and taller than the dock's place on a small screen: it
    // scrolls, and choosing another mistake resizes nothing.
    setWidget(Scrolled(content));

    connect(gameChoice_, &QComboBox::currentIndexChanged, this, [this] {
        shown_ = gameChoice_->currentData().toString().toStdString();
        GameListedChanged();
    });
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

bool ReviewDock::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_->viewport() && event->type() == QEvent::Resize)
        ShowColumnsThatFit();
    return QDockWidget::eventFilter(watched, event);
}

void ReviewDock::ShowColumnsThatFit()
{
    const int room = table_->viewport()->width();
    int used = 0;
    bool fits = true;
    bool changed = false;
    for (int column = 0; column < MistakeModel::ColumnCount; ++column) {
        const int width = widths_[static_cast<std::size_t>(column)];
        fits = fits && (column == 0 || used + width <= room);
        used += fits ? width : 0;
        changed = changed || table_->isColumnHidden(column) == fits;
        table_->setColumnHidden(column, !fits);
    }
    // The rows' lines are the shown columns'.
    if (changed)
        table_->resizeRowsToContents();
}

QSize ReviewDock::sizeHint() const
{
    // Room for every column.
    int columns = 0;
    for (int column = 0; column < MistakeModel::ColumnCount; ++column)
        columns += widths_[static_cast<std::size_t>(column)];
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
    lines_ = history_.MistakeLines(GameName());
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
    filter.game = GameName();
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
    const std::vector<TierChart>* charts = ChartsOf(hand.game);
    if (!charts) {
        feedback_->Clear();
        const QString name = QString::fromStdString(hand.game);
        feedback_->setTitle(hand.game == shownName_ && shownGame_
                                ? tr("A hand of %1: its charts are being made").arg(name)
                                : tr("A hand of %1: choose that game to see it graded").arg(name));
        return;
    }
    GamePointer game;  // this table's
    if (hand.game == DealtName())
        game = game_;
    else if (hand.game == shownName_)
        game = shownGame_;
    const odds::Chart& chart = ChartOf(*charts, hand.tier).chart;
    feedback_->SetGame(game);
    feedback_->ShowOutcome(OutcomeOf(hand, chart, game), chart, hand.tier);
}

void ReviewDock::SetGame(GamePointer game, const std::vector<TierChart>* charts)
{
    const std::string before = GameName();
    game_ = std::move(game);
    gameCharts_ = charts;
    // A new game dealt is the one shown, until the player chooses another.
    shown_.clear();
    SetGames({});
    if (GameName() != before) {
        GameListedChanged();
    } else {
        model_->SetCharts(ChartsOf(GameName()));
        if (isVisible())
            ShowChosen();
    }
}

void ReviewDock::SetGames(const GameChoices& games)
{
    const std::string dealt = DealtName();
    GameChoices listed = games;
    if (std::none_of(listed.begin(), listed.end(), [&](const auto& game) { return game.first == dealt; }))
        listed.emplace(listed.begin(), dealt, game_ ? Wording::GameTitle(game_->Definition()) : tr("Tarvello"));
    const std::string before = GameName();
    Wording::FillGameChoice(*gameChoice_, listed, before);
    shown_ = gameChoice_->currentData().toString().toStdString();
    if (GameName() != before)
        GameListedChanged();
}

void ReviewDock::GameListedChanged()
{
    line_->setCurrentIndex(0);
    model_->SetCharts(ChartsOf(GameName()));
    HistoryChanged();
    if (GameName() != DealtName() && GameName() != ThisTableName())
        emit GameShown(GameName());
}

void ReviewDock::SetShownGame(const std::string& name, GamePointer game, const std::vector<TierChart>* charts)
{
    if (name == shownName_ && game == shownGame_ && charts == shownCharts_)
        return;
    shownName_ = name;
    shownGame_ = std::move(game);
    shownCharts_ = charts;
    if (name != GameName())
        return;
    model_->SetCharts(ChartsOf(name));
    HistoryChanged();
}

const std::vector<TierChart>* ReviewDock::ChartsOf(const std::string& name) const
{
    if (name == ThisTableName())
        return &charts_;
    if (name == DealtName())
        return gameCharts_;
    return name == shownName_ ? shownCharts_ : nullptr;
}

std::string ReviewDock::GameName() const
{
    return shown_.empty() ? DealtName() : shown_;
}

std::string ReviewDock::DealtName() const
{
    return game_ ? game_->Definition().name : ThisTableName();
}

}  // namespace trainer
