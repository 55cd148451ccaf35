#include "MainWindow.h"

#include "CardView.h"
#include "ChartView.h"
#include "StandardDeck.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QCloseEvent>
#include <QVBoxLayout>

using trainer::Mode;
using trainer::Session;

namespace {

constexpr int ValueRole = Qt::UserRole;
constexpr int MaxRole = Qt::UserRole + 1;

// The expected-payout column: a bar as long as the value against the best, and the number.
class BarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, option.widget);
        const double value = index.data(ValueRole).toDouble();
        const double max = index.data(MaxRole).toDouble();
        const QRect area = option.rect.adjusted(4, 4, -4, -4);
        const int textWidth = option.fontMetrics.horizontalAdvance(QStringLiteral("000.0000")) + 8;
        const QRect barArea = area.adjusted(0, 0, -textWidth, 0);
        if (max > 0 && value > 0) {
            QRect bar = barArea;
            bar.setWidth(std::max(1, static_cast<int>(barArea.width() * value / max)));
            painter->fillRect(bar, QColor(0x3b, 0x7d, 0xd8));
        }
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, text);
    }
};

QString Signed(double value)
{
    return QLocale().toString(value, 'f', 4);
}

}  // namespace

MainWindow::MainWindow(std::uint32_t seed, const QString& historyPath, QWidget* parent)
    : QMainWindow(parent), charts_(trainer::LoadTierCharts()), store_(historyPath)
{
    setWindowTitle(tr("Tarvello Trainer"));
    QSettings settings;
    tier_ = odds::ParseTier(settings.value(QStringLiteral("chart/tier")).toString().toStdString())
                .value_or(odds::Tier::Beginner);
    const auto mode = trainer::ParseMode(settings.value(QStringLiteral("play/mode")).toString().toStdString());

    session_ = std::make_unique<Session>(seed, TierChartOf(tier_).chart, tier_, mode.value_or(Mode::Practice));
    store_.Open();
    session_->SetAllTimeStatistics(store_.AllTime());
    TakeStoreNotices();

    saveTimer_.setSingleShot(true);
    saveTimer_.setInterval(250);
    connect(&saveTimer_, &QTimer::timeout, this, &MainWindow::SaveStatistics);

    BuildMenus();
    BuildCentral();
    ShowDeal();
    ShowStatistics();
    ShowStartupNotice();
}

MainWindow::~MainWindow()
{
    // A window closed without a close event (a test, the end of main) still keeps the last draw.
    if (saveTimer_.isActive())
        SaveStatistics();
}

void MainWindow::ShowStartupNotice()
{
    if (!startupNotice_.isEmpty())
        statusBar()->showMessage(startupNotice_);
}

const trainer::TierChart& MainWindow::TierChartOf(odds::Tier tier) const
{
    return charts_.at(static_cast<std::size_t>(tier));  // LoadTierCharts gives them in the order of odds::Tier
}

QString MainWindow::NoticeText(const trainer::StoreNotice& notice)
{
    using Kind = trainer::StoreNotice::Kind;
    switch (notice.kind) {
    case Kind::Unavailable:
        return tr("The hand history %1 cannot be opened (%2). It is left untouched; this session is not saved.")
            .arg(notice.path, notice.reason);
    case Kind::KeptAside:
        return tr("The file %1 is not a hand history of this program (%2); it was moved to %3 and a new history "
                  "begins.")
            .arg(notice.path, notice.reason, notice.aside);
    case Kind::StatisticsKeptAside:
        return tr("The statistics file could not be read; it was kept as %1 and the statistics start afresh.")
            .arg(notice.aside);
    case Kind::StatisticsUnreadable:
        return tr("The statistics file %1 cannot be read now (%2); it is left as it is and read at the next start.")
            .arg(notice.path, notice.reason);
    case Kind::WriteFailed:
        return tr("The hand could not be saved to %1 (%2); it is kept and saved with the next one.")
            .arg(notice.path, notice.reason);
    }
    return {};
}

void MainWindow::TakeStoreNotices()
{
    QStringList texts;
    for (const trainer::StoreNotice& notice : store_.TakeNotices())
        texts.append(NoticeText(notice));
    if (texts.isEmpty())
        return;
    startupNotice_ = texts.join(QLatin1Char(' '));
    ShowStartupNotice();
}

void MainWindow::BuildMenus()
{
    QMenu* game = menuBar()->addMenu(tr("&Game"));
    drawAction_ = game->addAction(tr("&Draw / Next Deal"), this, &MainWindow::DrawOrDeal);
    drawAction_->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Space)});
    QMenu* hold = game->addMenu(tr("&Hold or Release"));
    for (int position = 1; position <= 5; ++position) {
        QAction* action = hold->addAction(tr("Card &%1").arg(position), this, [this, position] { Toggle(position); });
        action->setShortcut(QKeySequence(Qt::Key_0 + position));
    }
    game->addSeparator();
    game->addAction(tr("&Reset Statistics…"), this, &MainWindow::ResetStatistics);
    game->addSeparator();
    QAction* quit = game->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);

    QMenu* mode = menuBar()->addMenu(tr("&Mode"));
    modeGroup_ = new QActionGroup(this);
    const std::pair<QString, Mode> modes[] = {
        {tr("&Practice"), Mode::Practice}, {tr("&Lesson"), Mode::Lesson}, {tr("&Free Play"), Mode::Free}};
    int key = Qt::Key_F5;
    for (const auto& [text, value] : modes) {
        QAction* action = mode->addAction(text);
        action->setCheckable(true);
        action->setChecked(session_->GetMode() == value);
        action->setShortcut(QKeySequence(key++));
        action->setActionGroup(modeGroup_);
        connect(action, &QAction::triggered, this, [this, value = value] { SetMode(value); });
    }

    QMenu* chart = menuBar()->addMenu(tr("&Chart"));
    tierGroup_ = new QActionGroup(this);
    const std::pair<QString, odds::Tier> tierNames[] = {{tr("&Beginner"), odds::Tier::Beginner},
                                                        {tr("&Intermediate"), odds::Tier::Intermediate},
                                                        {tr("&Expert"), odds::Tier::Expert}};
    for (const auto& [text, tier] : tierNames) {
        QAction* action = chart->addAction(text);
        action->setCheckable(true);
        action->setChecked(tier == tier_);
        action->setActionGroup(tierGroup_);
        connect(action, &QAction::triggered, this, [this, tier = tier] { SetTier(tier); });
    }
    chart->addSeparator();
    QAction* show = chart->addAction(tr("&Show Chart…"), this, &MainWindow::ShowChart);
    show->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&About Tarvello Trainer"), this, [this] {
        QMessageBox::about(this, tr("About Tarvello Trainer"),
                           tr("<p><b>Tarvello Trainer</b> %1</p><p>Practise the decisions of the Tarvello table: "
                              "every hold is graded exactly against all 32 ways to play the deal.</p>")
                               .arg(QCoreApplication::applicationVersion()));
    });
}

void MainWindow::BuildCentral()
{
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);

    auto* left = new QVBoxLayout;
    auto* cardRow = new QHBoxLayout;
    cardRow->setSpacing(4);
    for (int position = 1; position <= 5; ++position) {
        auto* card = new CardView(position, central);
        connect(card, &QAbstractButton::clicked, this, [this, position] { Toggle(position); });
        cards_[static_cast<std::size_t>(position - 1)] = card;
        cardRow->addWidget(card);
    }
    cardRow->addStretch();
    left->addLayout(cardRow);

    auto* drawRow = new QHBoxLayout;
    drawButton_ = new QPushButton(tr("&Draw"), central);
    drawButton_->setFocusPolicy(Qt::NoFocus);
    drawButton_->setMinimumWidth(120);
    drawButton_->setAccessibleName(tr("Draw or next deal"));
    connect(drawButton_, &QPushButton::clicked, this, &MainWindow::DrawOrDeal);
    prompt_ = new QLabel(central);
    prompt_->setWordWrap(true);
    prompt_->setAccessibleName(tr("Prompt"));
    drawRow->addWidget(drawButton_);
    drawRow->addWidget(prompt_, 1);
    left->addLayout(drawRow);

    feedback_ = new QGroupBox(tr("Feedback"), central);
    auto* grid = new QGridLayout(feedback_);
    verdict_ = new QLabel(feedback_);
    QFont big = verdict_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    verdict_->setFont(big);
    verdict_->setAccessibleName(tr("Verdict"));
    grid->addWidget(verdict_, 0, 0, 1, 3);
    auto addRow = [&](int row, const QString& caption, QWidget* picture, QLabel*& value) {
        auto* label = new QLabel(caption, feedback_);
        grid->addWidget(label, row, 0);
        if (picture)
            grid->addWidget(picture, row, 1);
        value = new QLabel(feedback_);
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setAccessibleName(caption);
        label->setBuddy(value);
        grid->addWidget(value, row, picture ? 2 : 1, 1, picture ? 1 : 2);
    };
    yourPicture_ = new HoldPicture(feedback_);
    bestPicture_ = new HoldPicture(feedback_);
    addRow(1, tr("Your hold"), yourPicture_, yourValue_);
    addRow(2, tr("Best hold"), bestPicture_, bestValue_);
    addRow(3, tr("Difference"), nullptr, difference_);
    addRow(4, tr("Chart"), nullptr, chartLine_);
    addRow(5, tr("Final hand"), nullptr, finalHand_);
    grid->setColumnStretch(2, 1);
    left->addWidget(feedback_);
    left->addStretch();
    columns->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    auto* holdsBox = new QGroupBox(tr("Holds of this deal, best first"), central);
    auto* holdsLayout = new QVBoxLayout(holdsBox);
    holds_ = new QTableWidget(32, 3, holdsBox);
    holds_->setAccessibleName(tr("Holds of this deal"));
    holds_->setHorizontalHeaderLabels({tr("Place"), tr("Keep"), tr("Expected payout")});
    holds_->verticalHeader()->hide();
    holds_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    holds_->setSelectionMode(QAbstractItemView::NoSelection);
    holds_->setFocusPolicy(Qt::NoFocus);
    holds_->setItemDelegateForColumn(2, new BarDelegate(holds_));
    // Fixed widths from the widest texts: sizing to contents would measure all 96 items on
    // every draw, which alone costs more than a frame.
    const QFontMetrics metrics = holds_->fontMetrics();
    QHeaderView* header = holds_->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->resizeSection(
        0, std::max(metrics.horizontalAdvance(QStringLiteral("00")), metrics.horizontalAdvance(tr("Place"))) + 16);
    header->resizeSection(1,
                          std::max({metrics.horizontalAdvance(QStringLiteral("10H 10H 10H 10H 10H")),
                                    metrics.horizontalAdvance(tr("nothing")), metrics.horizontalAdvance(tr("Keep"))}) +
                              16);
    holds_->verticalHeader()->setDefaultSectionSize(holds_->fontMetrics().height() + 6);
    holds_->setMinimumWidth(380);
    // The items are made once and rewritten on each draw: making 96 anew costs a frame.
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 3; ++column)
            holds_->setItem(row, column, new QTableWidgetItem);
    holdsLayout->addWidget(holds_);
    right->addWidget(holdsBox, 1);

    auto* statisticsBox = new QGroupBox(tr("Statistics"), central);
    auto* statisticsLayout = new QVBoxLayout(statisticsBox);
    // Plain labels in a grid: rich text would be laid out anew as a document on every draw.
    auto* statisticsGrid = new QGridLayout;
    const QString captions[StatisticsRows] = {
        tr("Hands"),         tr("Mistakes"),    tr("Given up (expected)"), tr("Given up per hand"),
        tr("Points staked"), tr("Points paid"), tr("Return realised"),     tr("Return, best play")};
    const QString heads[] = {tr("Session"), tr("All time")};
    for (int column = 0; column < 2; ++column) {
        auto* head = new QLabel(QStringLiteral("<b>%1</b>").arg(heads[column].toHtmlEscaped()), statisticsBox);
        head->setAlignment(Qt::AlignRight);
        statisticsGrid->addWidget(head, 0, column + 1);
    }
    for (int row = 0; row < StatisticsRows; ++row) {
        statisticsGrid->addWidget(new QLabel(captions[row], statisticsBox), row + 1, 0);
        for (int column = 0; column < 2; ++column) {
            auto* value = new QLabel(statisticsBox);
            value->setTextFormat(Qt::PlainText);
            value->setAlignment(Qt::AlignRight);
            value->setAccessibleName(captions[row] + QStringLiteral(", ") + heads[column]);
            statisticsGrid->addWidget(value, row + 1, column + 1);
            statisticValues_[static_cast<std::size_t>(column * StatisticsRows + row)] = value;
        }
    }
    statisticsGrid->setHorizontalSpacing(18);
    statisticsGrid->setColumnStretch(3, 1);
    statisticsLayout->addLayout(statisticsGrid);
    right->addWidget(statisticsBox);
    columns->addLayout(right, 2);

    setCentralWidget(central);
    resize(1060, 720);
}

QList<QPixmap> MainWindow::Faces(const odds::FiveCards& hand) const
{
    QList<QPixmap> faces;
    for (odds::Card card : hand) {
        QPixmap& face = const_cast<QPixmap&>(faces_[static_cast<std::size_t>(card)]);
        if (face.isNull())  // loaded when first dealt: start-up reads no picture it does not show
            face.load(QStringLiteral(":/cards/") + QString::fromLatin1(odds::ToTableCard(card).ImageFile));
        faces.append(face);
    }
    return faces;
}

QString MainWindow::HoldText(const odds::FiveCards& hand, unsigned hold) const
{
    QStringList kept;
    for (int k = 0; k < 5; ++k)
        if (hold >> k & 1u)
            kept.append(QString::fromStdString(odds::CardName(hand[static_cast<std::size_t>(k)])));
    return kept.isEmpty() ? tr("nothing") : kept.join(QLatin1Char(' '));
}

QString MainWindow::HandName(HandCode code)
{
    switch (code) {
    case HandCode::RoyalFlush:
        return tr("Royal flush");
    case HandCode::StraightFlush:
        return tr("Straight flush");
    case HandCode::FourCard:
        return tr("Four of a kind");
    case HandCode::FullHouse:
        return tr("Full house");
    case HandCode::Flush:
        return tr("Flush");
    case HandCode::Straight:
        return tr("Straight");
    case HandCode::ThreeCard:
        return tr("Three of a kind");
    case HandCode::TwoPair:
        return tr("Two pair");
    case HandCode::OnePair:
        return tr("One pair");
    case HandCode::NoHand:
        break;
    }
    return tr("No hand");
}

QString MainWindow::TierTitle(odds::Tier tier)
{
    switch (tier) {
    case odds::Tier::Beginner:
        break;
    case odds::Tier::Intermediate:
        return tr("Intermediate");
    case odds::Tier::Expert:
        return tr("Expert");
    }
    return tr("Beginner");
}

QString MainWindow::RuleLine(const odds::ChartDecision& decision) const
{
    const odds::Chart& chart = session_->CurrentChart();
    return tr("line %1: %2").arg(decision.rule + 1).arg(QString::fromStdString(chart.RuleText(decision.rule)));
}

void MainWindow::ShowDeal()
{
    const odds::FiveCards& hand = session_->Dealt();
    const QList<QPixmap> faces = Faces(hand);
    for (int k = 0; k < 5; ++k) {
        cards_[static_cast<std::size_t>(k)]->SetFace(
            faces[k], QString::fromStdString(odds::CardName(hand[static_cast<std::size_t>(k)])));
        cards_[static_cast<std::size_t>(k)]->SetHeld(false);
        cards_[static_cast<std::size_t>(k)]->SetHinted(false);
    }
    drawButton_->setText(tr("&Draw"));
    prompt_->setText(tr("Click the cards to hold (or press 1–5), then Draw (Enter or Space)."));
    ClearFeedback();
}

void MainWindow::ClearFeedback()
{
    feedback_->setVisible(session_->GetMode() != Mode::Free);
    verdict_->clear();
    for (QLabel* label : {yourValue_, bestValue_, difference_, chartLine_, finalHand_})
        label->clear();
    yourPicture_->SetHand({}, 0, {});
    bestPicture_->SetHand({}, 0, {});
    for (int row = 0; row < holds_->rowCount(); ++row)
        for (int column = 0; column < holds_->columnCount(); ++column)
            if (QTableWidgetItem* item = holds_->item(row, column)) {
                item->setText(QString());
                item->setData(ValueRole, 0.0);
                item->setBackground(QBrush());
                item->setData(Qt::ForegroundRole, QVariant());
                item->setData(Qt::FontRole, QVariant());
            }
    holds_->setEnabled(false);
}

void MainWindow::Toggle(int position)
{
    if (session_->GetPhase() != Session::Phase::Holding)
        return;
    session_->Toggle(position);
    cards_[static_cast<std::size_t>(position - 1)]->SetHeld(session_->Held() >> (position - 1) & 1u);
}

void MainWindow::DrawOrDeal()
{
    if (session_->GetPhase() == Session::Phase::Drawn) {
        session_->Deal();
        ShowDeal();
        return;
    }
    if (!session_->Draw()) {
        ShowLessonHelp();
        return;
    }
    const trainer::Outcome& outcome = session_->LastOutcome();
    const QList<QPixmap> faces = Faces(outcome.final);
    for (int k = 0; k < 5; ++k) {
        CardView* card = cards_[static_cast<std::size_t>(k)];
        card->SetFace(faces[k], QString::fromStdString(odds::CardName(outcome.final[static_cast<std::size_t>(k)])));
        card->SetHinted(false);
    }
    drawButton_->setText(tr("&Next Deal"));
    const QString result = tr("%1, pays %2.").arg(HandName(outcome.code)).arg(outcome.payout);
    if (session_->GetMode() == Mode::Free)
        prompt_->setText(result + QLatin1Char(' ') + tr("Enter or Space deals the next hand."));
    else
        prompt_->setText(tr("Enter or Space deals the next hand."));
    if (session_->GetMode() != Mode::Free)
        ShowFeedback();
    ShowStatistics();
    // Recorded a moment later: the database syncs to disk, which must not delay the feedback.
    unsaved_.push_back(session_->LastRecord());
    saveTimer_.start();
    emit FeedbackShown();
}

void MainWindow::ShowLessonHelp()
{
    const trainer::HoldGrade grade = trainer::GradeHold(session_->Ranking(), session_->Held());
    QString text = tr("Not the best hold: it gives up %1 per hand. Try again.").arg(Signed(grade.Loss()));
    if (session_->Help() >= trainer::Help::ShowChartLine)
        text += QLatin1Char(' ') + tr("The chart says %1.").arg(RuleLine(session_->ChartDecision()));
    if (session_->Help() == trainer::Help::MarkCards) {
        text += QLatin1Char(' ') + tr("Hold the marked cards.");
        const unsigned best = session_->Ranking()[0].hold;
        for (int k = 0; k < 5; ++k)
            cards_[static_cast<std::size_t>(k)]->SetHinted(best >> k & 1u);
    }
    prompt_->setText(text);
}

void MainWindow::ShowFeedback()
{
    const trainer::Outcome& outcome = session_->LastOutcome();
    const trainer::HoldGrade& grade = outcome.grade;
    // A palette, not a style sheet: a style sheet re-polishes the label, too slow for one frame.
    QPalette palette = verdict_->palette();
    palette.setColor(QPalette::WindowText, grade.right ? QColor(0x1b, 0x7a, 0x32) : QColor(0xc0, 0x26, 0x2d));
    verdict_->setPalette(palette);
    verdict_->setText(grade.right ? tr("Right: the best hold.") : tr("Mistake: hold %1 of 32.").arg(grade.place));
    const QList<QPixmap> dealtFaces = Faces(outcome.dealt);
    const QString yourText = HoldText(outcome.dealt, grade.hold);
    const QString bestText = HoldText(outcome.dealt, grade.best);
    yourPicture_->SetHand(dealtFaces, grade.hold, yourText);
    bestPicture_->SetHand(dealtFaces, grade.best, bestText);
    yourValue_->setText(tr("%1\nexpected %2").arg(yourText, Signed(grade.ev)));
    bestValue_->setText(tr("%1\nexpected %2").arg(bestText, Signed(grade.bestEv)));
    difference_->setText(grade.right ? tr("none") : tr("%1 given up").arg(Signed(grade.Loss())));
    chartLine_->setText(tr("%1 chart, %2 (keep %3): %4")
                            .arg(TierTitle(tier_), RuleLine(outcome.chart), HoldText(outcome.dealt, outcome.chart.hold),
                                 ChartVerdict(outcome)));
    finalHand_->setText(tr("%1, pays %2").arg(HandName(outcome.code)).arg(outcome.payout));
    ShowHolds();
}

QString MainWindow::ChartVerdict(const trainer::Outcome& outcome)
{
    if (!outcome.followedChart)
        return tr("you did not follow it");
    // Worth exactly as much as the chart's hold: following it, by another hold.
    return outcome.grade.hold == outcome.chart.hold ? tr("you followed it") : tr("another hold worth the same");
}

void MainWindow::ShowHolds()
{
    const auto& ranking = session_->Ranking();
    const unsigned mine = session_->LastOutcome().grade.hold;
    const double max = ranking[0].Ev();
    int place = 1;
    for (int row = 0; row < 32; ++row) {
        const odds::HoldResult& result = ranking[static_cast<std::size_t>(row)];
        if (row > 0 && odds::CompareValue(result, ranking[static_cast<std::size_t>(row - 1)]) != 0)
            place = row + 1;
        QTableWidgetItem* placeItem = holds_->item(row, 0);
        QTableWidgetItem* valueItem = holds_->item(row, 2);
        placeItem->setText(QString::number(place));
        holds_->item(row, 1)->setText(HoldText(session_->Dealt(), result.hold));
        valueItem->setText(Signed(result.Ev()));
        valueItem->setData(ValueRole, result.Ev());
        valueItem->setData(MaxRole, max);
        if (result.hold == mine) {
            QFont font = holds_->font();
            font.setBold(true);
            for (int column = 0; column < 3; ++column) {
                QTableWidgetItem* item = holds_->item(row, column);
                item->setBackground(QColor(0xff, 0xe0, 0x70));
                item->setForeground(Qt::black);
                item->setFont(font);
            }
        }
    }
    holds_->setEnabled(true);
    for (int row = 0; row < 32; ++row)
        if (ranking[static_cast<std::size_t>(row)].hold == mine)
            holds_->scrollToItem(holds_->item(row, 0), QAbstractItemView::PositionAtCenter);
}

void MainWindow::ShowStatistics()
{
    const trainer::Statistics* columns[] = {&session_->SessionStatistics(), &session_->AllTimeStatistics()};
    const double optimal = charts_.front().figures.optimalReturn;
    const QLocale locale;
    for (int column = 0; column < 2; ++column) {
        const trainer::Statistics& s = *columns[column];
        const QString values[] = {locale.toString(s.hands),
                                  locale.toString(s.mistakes),
                                  Signed(s.given),
                                  Signed(s.GivenPerHand()),
                                  locale.toString(s.staked),
                                  locale.toString(s.paid),
                                  Signed(s.RealisedReturn()),
                                  Signed(optimal)};
        for (int row = 0; row < StatisticsRows; ++row)
            statisticValues_[static_cast<std::size_t>(column * StatisticsRows + row)]->setText(values[row]);
    }
}

void MainWindow::SetMode(Mode mode)
{
    session_->SetMode(mode);
    QSettings().setValue(QStringLiteral("play/mode"), QString::fromLatin1(trainer::ModeName(mode)));
    modeGroup_->actions().at(static_cast<int>(mode))->setChecked(true);
    if (session_->GetPhase() == Session::Phase::Holding)
        feedback_->setVisible(mode != Mode::Free);
}

void MainWindow::SetTier(odds::Tier tier)
{
    tier_ = tier;
    session_->SetChart(TierChartOf(tier).chart, tier);
    QSettings().setValue(QStringLiteral("chart/tier"), QString::fromLatin1(odds::TierName(tier)));
    tierGroup_->actions().at(static_cast<int>(tier))->setChecked(true);
}

void MainWindow::ShowChart()
{
    ChartView view(TierChartOf(tier_), session_->AllTimeStatistics(), TierTitle(tier_), this);
    view.exec();
}

void MainWindow::ResetStatistics()
{
    const auto answer =
        QMessageBox::question(this, tr("Reset Statistics"),
                              tr("Clear the statistics of this session and of all time? This cannot be undone."),
                              QMessageBox::Reset | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Reset)
        return;
    SaveStatistics();
    QString reason;
    if (!store_.Reset(&reason)) {
        QMessageBox::warning(this, tr("Reset Statistics"),
                             tr("The history %1 could not be cleared: %2").arg(store_.Path(), reason));
        return;
    }
    session_->SessionStatistics() = {};
    session_->SetAllTimeStatistics(store_.AllTime());
    ShowStatistics();
}

void MainWindow::SaveStatistics()
{
    saveTimer_.stop();
    for (const trainer::HandRecord& hand : std::exchange(unsaved_, {}))
        store_.Record(hand);
    session_->SetAllTimeStatistics(store_.AllTime());
    ShowStatistics();
    TakeStoreNotices();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (saveTimer_.isActive())
        SaveStatistics();
    QMainWindow::closeEvent(event);
}
