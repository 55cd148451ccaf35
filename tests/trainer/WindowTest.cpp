// The trainer's window on the offscreen platform: keys and clicks hold and draw, the feedback
// shows, a lesson stops a wrong hold, a broken statistics file is kept aside, and the Japanese
// translation is what a Japanese locale gets.
#include "CardArt.h"
#include "CardFaces.h"
#include "CardView.h"
#include "ChartView.h"
#include "FeedbackPanel.h"
#include "MainWindow.h"
#include "MistakeModel.h"
#include "ReviewDock.h"
#include "Translations.h"
#include "Wording.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using trainer::CardView;
using trainer::MainWindow;

namespace {

template <class Widget>
Widget* Named(QWidget& root, const QString& accessibleName)
{
    for (Widget* widget : root.findChildren<Widget*>())
        if (widget->accessibleName() == accessibleName)
            return widget;
    return nullptr;
}

unsigned HeldOnScreen(QWidget& window)
{
    unsigned held = 0;
    const QList<CardView*> cards = window.findChildren<CardView*>();
    for (int k = 0; k < cards.size(); ++k)
        held |= cards[k]->IsHeld() ? 1u << k : 0u;
    return held;
}

}  // namespace

class TrainerWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    QString HistoryPath() const { return folder_.filePath(QStringLiteral("history.sqlite")); }
    // The statistics file of earlier versions, beside the history.
    QString StatisticsPath() const { return folder_.filePath(QStringLiteral("statistics.json")); }

    void Show(MainWindow& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

private slots:
    void init()
    {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(HistoryPath() + suffix);
        QFile::remove(StatisticsPath());
    }

    void keysHoldAndDrawAndShowTheFeedback()
    {
        MainWindow window(42, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Practice);
        QTest::keyClick(&window, Qt::Key_1);
        QTest::keyClick(&window, Qt::Key_3);
        QTest::keyClick(&window, Qt::Key_3);
        QTest::keyClick(&window, Qt::Key_5);
        QCOMPARE(HeldOnScreen(window), 0b10001u);
        QCOMPARE(window.GetSession().Held(), 0b10001u);

        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(window.GetSession().GetPhase(), trainer::Session::Phase::Drawn);
        auto* feedback = window.findChild<trainer::FeedbackPanel*>();
        QVERIFY(feedback && feedback->isVisible());
        const trainer::HoldGrade grade = window.GetSession().LastOutcome().grade;
        auto* verdict = Named<QLabel>(window, QStringLiteral("Verdict"));
        QVERIFY(verdict);
        QVERIFY(verdict->text().startsWith(grade.right ? QStringLiteral("Right") : QStringLiteral("Mistake")));
        QVERIFY(!Named<QLabel>(window, QStringLiteral("Final hand"))->text().isEmpty());
        QCOMPARE(window.GetSession().SessionStatistics().hands, 1);
        // Held cards stay held on screen; keys no longer change anything once drawn.
        QTest::keyClick(&window, Qt::Key_2);
        QCOMPARE(HeldOnScreen(window), 0b10001u);

        // Space deals the next hand: nothing held, no verdict.
        QTest::keyClick(&window, Qt::Key_Space);
        QCOMPARE(window.GetSession().GetPhase(), trainer::Session::Phase::Holding);
        QCOMPARE(HeldOnScreen(window), 0u);
        QVERIFY(verdict->text().isEmpty());
        // The draw was recorded for all time, a moment after it.
        QTRY_VERIFY([this] {
            trainer::HistoryStore store(HistoryPath());
            store.Open();
            return store.AllTime().hands == 1;
        }());
        // The next window reads it on the first turn of its event loop, after its first paint.
        MainWindow again(43, HistoryPath());
        QCOMPARE(again.GetSession().AllTimeStatistics().hands, 0);
        QTRY_COMPARE(again.GetSession().AllTimeStatistics().hands, 1);
        QCOMPARE(again.GetSession().SessionStatistics().hands, 0);
    }

    void clicksHoldAndTheButtonDraws()
    {
        MainWindow window(7, HistoryPath());
        Show(window);
        const QList<CardView*> cards = window.findChildren<CardView*>();
        QCOMPARE(cards.size(), 5);
        QTest::mouseClick(cards[1], Qt::LeftButton);
        QTest::mouseClick(cards[3], Qt::LeftButton);
        QCOMPARE(window.GetSession().Held(), 0b01010u);
        QVERIFY(cards[1]->IsHeld() && !cards[0]->IsHeld());
        QAbstractButton* draw = Named<QAbstractButton>(window, QStringLiteral("Draw or next deal"));
        QVERIFY(draw);
        QTest::mouseClick(draw, Qt::LeftButton);
        QCOMPARE(window.GetSession().GetPhase(), trainer::Session::Phase::Drawn);
        QCOMPARE(window.GetSession().LastOutcome().hold, 0b01010u);
    }

    void aLessonStopsAWrongHoldAndMarksTheCardsAtLast()
    {
        MainWindow window(99, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Lesson);
        trainer::Session& session = window.GetSession();
        // A deal on which holding everything is wrong (most are).
        while (trainer::GradeHold(session.Ranking(), 31u).right) {
            QTest::keyClick(&window, Qt::Key_Return);  // draw (right, so it draws) ...
            QTest::keyClick(&window, Qt::Key_Return);  // ... and deal again
        }
        for (int position = 1; position <= 5; ++position)
            QTest::keyClick(&window, Qt::Key_0 + position);
        auto* prompt = Named<QLabel>(window, QStringLiteral("Prompt"));
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(session.GetPhase(), trainer::Session::Phase::Holding);
        QVERIFY(prompt->text().contains(QStringLiteral("Try again")));
        QVERIFY(!prompt->text().contains(QStringLiteral("chart says")));
        QTest::keyClick(&window, Qt::Key_Return);
        QVERIFY(prompt->text().contains(QStringLiteral("chart says")));
        QTest::keyClick(&window, Qt::Key_Return);
        unsigned hinted = 0;
        const QList<CardView*> cards = window.findChildren<CardView*>();
        for (int k = 0; k < 5; ++k)
            hinted |= cards[k]->IsHinted() ? 1u << k : 0u;
        QCOMPARE(hinted, session.Ranking().front().hold);
        // Holding the marked cards draws.
        for (int k = 0; k < 5; ++k)
            if (cards[k]->IsHeld() != cards[k]->IsHinted())
                QTest::mouseClick(cards[k], Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_Enter);
        QCOMPARE(session.GetPhase(), trainer::Session::Phase::Drawn);
        QVERIFY(!session.LastOutcome().grade.right);  // the first try is what counts
    }

    void freePlayShowsNoFeedback()
    {
        MainWindow window(5, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Free);
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(window.GetSession().GetPhase(), trainer::Session::Phase::Drawn);
        QVERIFY(!window.findChild<trainer::FeedbackPanel*>()->isVisible());
        QCOMPARE(window.GetSession().SessionStatistics().hands, 1);
        window.SetMode(trainer::Mode::Practice);
    }

    void aBrokenStatisticsFileIsKeptAsideAndSaidOnce()
    {
        {
            QFile file(StatisticsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\x00\x01 not json", 11);
        }
        MainWindow window(3, HistoryPath());
        Show(window);
        // Said whole, in one place: a wrapping label that has room for all its lines even in the
        // narrowest window, not the status bar, which cuts a long message.
        auto* notice = Named<QLabel>(window, QStringLiteral("Notice"));
        QVERIFY(notice && notice->isVisible());
        QVERIFY(notice->text().contains(QStringLiteral("could not be read")));
        QVERIFY(notice->text().contains(QStringLiteral("statistics.json.unreadable-")));
        QVERIFY(notice->wordWrap());
        window.resize(window.minimumSizeHint());
        QTRY_COMPARE(window.size(), window.minimumSizeHint());
        QVERIFY(notice->height() >= notice->heightForWidth(notice->width()));
        QVERIFY(window.statusBar()->currentMessage().isEmpty());
        QCOMPARE(window.GetSession().AllTimeStatistics().hands, 0);
        QVERIFY(!QFile::exists(StatisticsPath()));
        const QStringList aside = QDir(folder_.path()).entryList({QStringLiteral("statistics.json.unreadable-*")});
        QCOMPARE(aside.size(), 1);
        QTest::keyClick(&window, Qt::Key_Return);
        window.SaveStatistics();
        // The next start reads the history and says nothing.
        MainWindow next(4, HistoryPath());
        QTRY_COMPARE(next.GetSession().AllTimeStatistics().hands, 1);
        QVERIFY(next.StartupNotice().isEmpty());
        QFile::remove(folder_.filePath(aside.first()));
    }

    void theHoldsShowTheBestAtTheTopAndMarkBothRows_data()
    {
        QTest::addColumn<bool>("poor");
        QTest::newRow("a poor hold") << true;
        QTest::newRow("the best hold") << false;
    }

    void theHoldsShowTheBestAtTheTopAndMarkBothRows()
    {
        QFETCH(bool, poor);
        MainWindow window(11, StatisticsPath());
        Show(window);
        window.SetMode(trainer::Mode::Practice);
        trainer::Session& session = window.GetSession();
        // A deal on which keeping all five is far down the list (most are).
        while (trainer::GradeHold(session.Ranking(), 31u).place < 20) {
            QTest::keyClick(&window, Qt::Key_Return);
            QTest::keyClick(&window, Qt::Key_Return);
        }
        const unsigned hold = poor ? 31u : session.Ranking().front().hold;
        session.SetHeld(hold);
        QTest::keyClick(&window, Qt::Key_Return);
        auto* table = Named<QTableWidget>(window, QStringLiteral("Holds of this deal"));
        QVERIFY(table && table->isVisible());
        // The best row is on screen, at the top.
        QCOMPARE(table->verticalScrollBar()->value(), 0);
        QVERIFY(table->viewport()->rect().contains(table->visualItemRect(table->item(0, 0))));
        int mineRow = -1;
        for (int row = 0; row < 32; ++row)
            if (session.Ranking()[static_cast<std::size_t>(row)].hold == hold)
                mineRow = row;
        QCOMPARE(mineRow == 0, !poor);
        const QBrush best = table->item(0, 1)->background();
        const QBrush mine = table->item(mineRow, 1)->background();
        QVERIFY(mine.style() != Qt::NoBrush);
        QVERIFY(table->item(mineRow, 1)->font().bold());
        if (poor) {
            QVERIFY(best.style() != Qt::NoBrush);
            QVERIFY(best.color() != mine.color());
            QVERIFY(!table->item(0, 1)->font().bold());
        }
        // Rows that are neither stay plain.
        for (int row = 1; row < 32; ++row)
            if (row != mineRow &&
                odds::CompareValue(session.Ranking()[static_cast<std::size_t>(row)], session.Ranking()[0]) != 0)
                QCOMPARE(table->item(row, 1)->background().style(), Qt::NoBrush);
    }

    void aDoubleClickOnACardIsOneClick_data()
    {
        QTest::addColumn<bool>("withPress");
        QTest::newRow("press, release, double click, release") << true;
        QTest::newRow("a double click alone") << false;
    }

    void aDoubleClickOnACardIsOneClick()
    {
        QFETCH(bool, withPress);
        MainWindow window(12, StatisticsPath());
        Show(window);
        const QList<CardView*> cards = window.findChildren<CardView*>();
        if (withPress) {
            QTest::mousePress(cards[2], Qt::LeftButton);
            QTest::mouseRelease(cards[2], Qt::LeftButton);
            QTest::mouseDClick(cards[2], Qt::LeftButton);
            QTest::mouseRelease(cards[2], Qt::LeftButton);
        } else {
            QTest::mouseDClick(cards[2], Qt::LeftButton);
        }
        QCOMPARE(window.GetSession().Held(), 0b00100u);
        QVERIFY(cards[2]->IsHeld());
        // The next click releases it again.
        QTest::mouseClick(cards[2], Qt::LeftButton);
        QCOMPARE(window.GetSession().Held(), 0u);
    }

    void theWindowFitsASmallScreenAndTheCardsGrow()
    {
        MainWindow window(13, StatisticsPath());
        Show(window);
        // 1024 x 700 with room for a title bar; so also 1920-px screens at 200 %.
        QVERIFY2(window.minimumSizeHint().width() <= 960,
                 qPrintable(QString::number(window.minimumSizeHint().width())));
        QVERIFY2(window.minimumSizeHint().height() <= 670,
                 qPrintable(QString::number(window.minimumSizeHint().height())));
        const QList<CardView*> cards = window.findChildren<CardView*>();
        window.resize(1024, 700);
        QTRY_COMPARE(window.width(), 1024);
        const int small = cards[0]->width();
        for (CardView* card : cards)
            QVERIFY(window.rect().contains(QRect(card->mapTo(&window, QPoint(0, 0)), card->size())));
        window.resize(1600, 1000);
        QTRY_COMPARE(window.width(), 1600);
        QVERIFY2(cards[0]->width() > small * 5 / 4,
                 qPrintable(QStringLiteral("%1 %2").arg(small).arg(cards[0]->width())));
        // The rounded corners show the window's background, not the table's green.
        const QImage card = cards[0]->grab().toImage();
        const QColor background = cards[0]->palette().color(QPalette::Window);
        for (const QPoint corner : {QPoint(4, 4), QPoint(card.width() - 5, 4)}) {
            const QColor pixel = card.pixelColor(corner);
            QVERIFY2(std::abs(pixel.red() - background.red()) < 8 && std::abs(pixel.green() - background.green()) < 8,
                     qPrintable(pixel.name()));
        }
    }

    void theFacesAreDrawnForThePixelRatio()
    {
        trainer::CardFaces faces;
        const odds::Card card = odds::FiveCards{}[0];
        const QPixmap face = faces.Face(card, QSize(120, 187), 2.0);
        QCOMPARE(face.size(), QSize(240, 374));
        QCOMPARE(face.devicePixelRatio(), 2.0);
        const TCard table = odds::ToTableCard(card);
        QImage drawn = DrawCardFace(SuitOf(table), table.Rank, QSize(240, 374));
        drawn.setDevicePixelRatio(2.0);
        QCOMPARE(face.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
        QCOMPARE(qAlpha(face.toImage().pixel(0, 0)), 0);
    }

    void theStatisticsShowADashBeforeAnyHandAndFreePlayHidesTheHolds()
    {
        MainWindow window(14, StatisticsPath());
        Show(window);
        window.SetMode(trainer::Mode::Free);
        const QString dash = QStringLiteral("–");
        for (const char* row : {"Given up per hand", "Return realised", "Given up (expected)"})
            for (const char* column : {"Session", "All time"})
                QCOMPARE(Named<QLabel>(window, QStringLiteral("%1, %2").arg(row, column))->text(), dash);
        QVERIFY(!Named<QTableWidget>(window, QStringLiteral("Holds of this deal"))->isVisible());
        auto* mistakes = Named<QLabel>(window, QStringLiteral("Mistakes, Session"));
        // A hold that is a mistake: nothing counts it until the draw.
        window.GetSession().SetHeld(trainer::GradeHold(window.GetSession().Ranking(), 31u).right ? 0u : 31u);
        const bool mistake = !trainer::GradeHold(window.GetSession().Ranking(), window.GetSession().Held()).right;
        QCOMPARE(mistakes->text(), QStringLiteral("0"));
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(mistakes->text(), mistake ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY(Named<QLabel>(window, QStringLiteral("Return realised, Session"))->text() != dash);
        QVERIFY(!Named<QTableWidget>(window, QStringLiteral("Holds of this deal"))->isVisible());
        window.SetMode(trainer::Mode::Practice);
        QTest::keyClick(&window, Qt::Key_Return);
        QVERIFY(Named<QTableWidget>(window, QStringLiteral("Holds of this deal"))->isVisible());
    }

    void aResetAsksFirstAndClearsBothRecords()
    {
        MainWindow window(8, HistoryPath());
        Show(window);
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(window.GetSession().AllTimeStatistics().hands, 1);
        for (const auto answer : {QMessageBox::Cancel, QMessageBox::Reset}) {
            // The question is modal: answer it once it is up.
            QTimer::singleShot(0, this, [answer] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                box->button(answer)->click();
            });
            window.ResetStatistics();
            const qint64 expected = answer == QMessageBox::Cancel ? 1 : 0;
            QCOMPARE(window.GetSession().AllTimeStatistics().hands, expected);
            QCOMPARE(window.GetSession().SessionStatistics().hands, expected);
        }
        trainer::HistoryStore store(HistoryPath());
        store.Open();
        QCOMPARE(store.AllTime(), trainer::Statistics{});
    }

    // The reset offers the export first: the history is written to the file chosen, then cleared.
    void aResetOffersToExportTheHistoryFirst()
    {
        MainWindow window(18, HistoryPath());
        Show(window);
        for (int hand = 0; hand < 2; ++hand) {
            QTest::keyClick(&window, Qt::Key_Return);  // draw
            QTest::keyClick(&window, Qt::Key_Return);  // next deal
        }
        const QString csv = folder_.filePath(QStringLiteral("before-reset.csv"));
        QFile::remove(csv);
        bool asked = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            asked = true;
            QAbstractButton* exportFirst = nullptr;
            for (QAbstractButton* button : box->buttons())
                if (button->text().contains(QStringLiteral("Export")))
                    exportFirst = button;
            QVERIFY(exportFirst);
            // Then the file dialog: the file is chosen and the dialog accepted.
            QTimer::singleShot(0, this, [csv] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                QVERIFY(dialog->selectedFiles().constFirst().endsWith(QStringLiteral("tarvello-history.csv")));
                dialog->selectFile(csv);
                static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, which checks the name
            });
            exportFirst->click();
        });
        window.ResetStatistics();
        QVERIFY(asked);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 4);  // the header, two hands and the empty end
        QVERIFY(lines[0].startsWith("time,mode,tier,seed,deal,dealt,"));
        QCOMPARE(window.GetSession().AllTimeStatistics().hands, 0);
        trainer::HistoryStore store(HistoryPath());
        store.Open();
        QCOMPARE(store.AllTime().hands, 0);
    }

    // The all-time column is the history's: what is in it at the start, and what another trainer
    // records meanwhile, counts.
    void theAllTimeStatisticsComeFromTheHistory()
    {
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        trainer::Session elsewhere(77, charts.front().chart, charts.front().tier);
        const auto playElsewhere = [&](trainer::HistoryStore& store, int hands) {
            for (int hand = 0; hand < hands; ++hand) {
                elsewhere.Draw();
                QVERIFY(store.Record(elsewhere.LastRecord()));
                elsewhere.Deal();
            }
        };
        trainer::HistoryStore other(HistoryPath());
        other.Open();
        playElsewhere(other, 5);

        MainWindow window(19, HistoryPath());
        Show(window);
        auto* allTimeHands = Named<QLabel>(window, QStringLiteral("Hands, All time"));
        QVERIFY(allTimeHands);
        QCOMPARE(allTimeHands->text(), QStringLiteral("5"));
        playElsewhere(other, 3);  // another trainer at the same time
        QTest::keyClick(&window, Qt::Key_Return);
        window.SaveStatistics();
        QCOMPARE(allTimeHands->text(), QStringLiteral("9"));
        QCOMPARE(Named<QLabel>(window, QStringLiteral("Hands, Session"))->text(), QStringLiteral("1"));
    }

    // The review from a history seeded through the store: the mistakes costliest or newest first,
    // of one line or all; the one chosen shows its feedback again, and "Play this deal again"
    // deals its five cards on the table, recorded as a replay, with a normal deal after it.
    void theReviewListsTheMistakesAndPlaysOneAgain()
    {
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        std::vector<trainer::HandRecord> mistakes;
        {
            trainer::Session elsewhere(123, charts.front().chart, charts.front().tier);
            trainer::HistoryStore store(HistoryPath());
            store.Open();
            for (int hand = 0; hand < 30; ++hand) {
                // Two of three the worst hold, whose loss the ranking gives; the rest the best.
                const auto& ranking = elsewhere.Ranking();
                elsewhere.SetHeld(hand % 3 ? ranking.back().hold : ranking.front().hold);
                QVERIFY(elsewhere.Draw());
                trainer::HandRecord record = elsewhere.LastRecord();
                record.timeMs = 1'760'000'000'000 + hand * 60'000;
                QVERIFY(store.Record(record));
                if (record.Mistake())
                    mistakes.push_back(record);
                elsewhere.Deal();
            }
        }
        QVERIFY(mistakes.size() >= 15);
        const std::vector<trainer::HandRecord> newest(mistakes.rbegin(), mistakes.rend());
        std::vector<trainer::HandRecord> costliest = mistakes;
        std::stable_sort(costliest.begin(), costliest.end(), [](const auto& a, const auto& b) {
            return a.LossScaled() != b.LossScaled() ? a.LossScaled() > b.LossScaled() : a.timeMs > b.timeMs;
        });

        MainWindow window(31, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Practice);
        auto* dock = window.findChild<trainer::ReviewDock*>();
        QVERIFY(dock && !dock->isVisible());
        QTest::keyClick(&window, Qt::Key_F8);
        QTRY_VERIFY(dock->isVisible());
        // Beside the table where the screen has room for both, else a window of its own.
        QVERIFY(dock->isFloating() || window.frameGeometry().width() <= window.screen()->availableGeometry().width());
        auto* table = Named<QTableView>(*dock, QStringLiteral("Mistakes"));
        QVERIFY(table);
        auto* model = qobject_cast<trainer::MistakeModel*>(table->model());
        QVERIFY(model);
        const auto rows = [&] {
            std::vector<trainer::HandRecord> hands;
            while (model->canFetchMore({}))
                model->fetchMore({});
            for (int row = 0; row < model->rowCount(); ++row)
                hands.push_back(model->Hand(row).hand);
            return hands;
        };
        QVERIFY(rows() == costliest);
        const trainer::HandRecord& top = costliest.front();
        QCOMPARE(model->index(0, trainer::MistakeModel::CostColumn).data().toString(),
                 trainer::Wording::Number(static_cast<double>(top.LossScaled()) / odds::EvScale));
        QCOMPARE(model->index(0, trainer::MistakeModel::DealColumn).data().toString(),
                 trainer::Wording::HoldText(top.dealt, 31u));
        QCOMPARE(model->index(0, trainer::MistakeModel::HoldColumn).data().toString(),
                 trainer::Wording::HoldText(top.dealt, top.hold));
        QCOMPARE(model->index(0, trainer::MistakeModel::BestColumn).data().toString(),
                 trainer::Wording::HoldText(top.dealt, top.bestHold));
        QVERIFY(model->index(0, trainer::MistakeModel::LineColumn)
                    .data()
                    .toString()
                    .contains(QString::fromStdString(top.rule)));

        auto* order = Named<QComboBox>(*dock, QStringLiteral("Order"));
        auto* line = Named<QComboBox>(*dock, QStringLiteral("Chart line"));
        QVERIFY(order && line);
        order->setCurrentIndex(1);
        QVERIFY(rows() == newest);
        // Each line lists its own mistakes, as many as its entry says.
        QVERIFY(line->count() >= 2);
        for (int entry = 1; entry < line->count(); ++entry) {
            line->setCurrentIndex(entry);
            const std::vector<trainer::HandRecord> listed = rows();
            QVERIFY(!listed.empty());
            std::vector<trainer::HandRecord> expected;
            for (const trainer::HandRecord& hand : newest)
                if (hand.rule == listed.front().rule)
                    expected.push_back(hand);
            QVERIFY(listed == expected);
            QVERIFY(line->currentText().endsWith(QStringLiteral("(%1)").arg(expected.size())));
        }
        line->setCurrentIndex(0);
        order->setCurrentIndex(0);
        QCOMPARE(model->rowCount(), static_cast<int>(costliest.size()));

        // Chosen by a click: its feedback again, as its draw showed it.
        const trainer::HandRecord chosen = costliest[2];
        const QRect cell = table->visualRect(model->index(2, trainer::MistakeModel::DealColumn));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        auto* verdict = Named<QLabel>(*dock, QStringLiteral("Verdict"));
        QVERIFY(verdict);
        const trainer::Outcome outcome = trainer::OutcomeOf(chosen, charts.front().chart);
        QCOMPARE(verdict->text(), QStringLiteral("Mistake: hold %1 of 32.").arg(outcome.grade.place));
        QVERIFY(Named<QLabel>(*dock, QStringLiteral("Your hold"))
                    ->text()
                    .startsWith(trainer::Wording::HoldText(chosen.dealt, chosen.hold)));
        QVERIFY(!Named<QLabel>(*dock, QStringLiteral("Final hand"))->text().isEmpty());

        // Played again: the same cards on the table, graded and recorded as a replay.
        QAbstractButton* again = nullptr;
        for (QAbstractButton* button : dock->findChildren<QAbstractButton*>())
            if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Play This Deal Again"))
                again = button;
        QVERIFY(again && again->isEnabled());
        QTest::mouseClick(again, Qt::LeftButton);
        trainer::Session& session = window.GetSession();
        QVERIFY(session.Replaying());
        QCOMPARE(session.GetPhase(), trainer::Session::Phase::Holding);
        QVERIFY(session.Dealt() == chosen.dealt);
        const QList<CardView*> cards = window.findChildren<CardView*>();
        QTest::mouseClick(cards[0], Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(session.GetPhase(), trainer::Session::Phase::Drawn);
        QCOMPARE(session.LastRecord().mode, trainer::Mode::Replay);
        QCOMPARE(session.LastRecord().hold, 1u);
        // The table's own feedback, not the review's.
        auto* tableVerdict = Named<QLabel>(window, QStringLiteral("Verdict"));
        QVERIFY(tableVerdict != verdict && tableVerdict->isVisible());
        QCOMPARE(tableVerdict->text().startsWith(QStringLiteral("Right")), session.LastOutcome().grade.right);
        QCOMPARE(session.SessionStatistics().hands, 1);
        QTest::keyClick(&window, Qt::Key_Return);  // the next deal is a normal one
        QVERIFY(!session.Replaying());
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(session.LastRecord().mode, trainer::Mode::Practice);
        window.SaveStatistics();
        trainer::HistoryStore store(HistoryPath());
        QString reason;
        QVERIFY(store.OpenToRead(&reason));
        std::vector<trainer::HandRecord> recorded;
        QVERIFY(store.ReadHands(
            [&](const trainer::HandRecord& hand) {
                recorded.push_back(hand);
                return true;
            },
            &reason));
        QCOMPARE(recorded.size(), std::size_t{32});
        QCOMPARE(recorded[30].mode, trainer::Mode::Replay);
        QVERIFY(recorded[30].dealt == chosen.dealt);
        QCOMPARE(recorded[31].mode, trainer::Mode::Practice);

        // Closed again, it holds nothing and the window fits a small screen again.
        QTest::keyClick(&window, Qt::Key_F8);
        QTRY_VERIFY(!dock->isVisible());
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(window.minimumSizeHint().width() <= 960);
        QVERIFY(window.minimumSizeHint().height() <= 670);
    }

    // The chart line's verdict: the chart's own hold, another hold worth the same (following it
    // too), or a hold worth something else.
    void theChartVerdictSaysAnotherHoldWorthTheSame()
    {
        trainer::Outcome outcome;
        outcome.chart.hold = 0b00011u;
        const std::tuple<unsigned, bool, QString> cases[] = {
            {0b00011u, true, QStringLiteral("you followed it")},
            {0b01100u, true, QStringLiteral("another hold worth the same")},
            {0b11111u, false, QStringLiteral("you did not follow it")},
        };
        for (const auto& [hold, followed, text] : cases) {
            outcome.grade.hold = hold;
            outcome.followedChart = followed;
            QCOMPARE(trainer::FeedbackPanel::ChartVerdict(outcome), text);
        }
    }

    void theChartViewShowsEveryLineAndExportsAPdf()
    {
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        trainer::Statistics statistics;
        const trainer::TierChart& expert = charts.back();
        trainer::HandRecord hand;
        hand.tier = odds::Tier::Expert;
        hand.rule = expert.chart.RuleText(0);
        hand.expected = 1;
        hand.bestExpected = 2;
        statistics.Record(hand);
        const QString html = trainer::ChartHtml(expert, statistics, QStringLiteral("Expert"));
        for (int rule = 0; rule < expert.chart.RuleCount(); ++rule)
            QVERIFY(html.contains(QString::fromStdString(expert.chart.RuleText(rule)).toHtmlEscaped()));
        QVERIFY(html.contains(QStringLiteral("3.67686558")));
        const QString pdf = folder_.filePath(QStringLiteral("chart.pdf"));
        QVERIFY(trainer::ExportChartPdf(html, pdf));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        QVERIFY(!trainer::ExportChartPdf(html, folder_.filePath(QStringLiteral("no/such/folder/chart.pdf"))));
    }

    void japaneseUnderAJapaneseLocale()
    {
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        QObject owner;
        QVERIFY(InstallTranslations(&owner));
        MainWindow window(1, HistoryPath());
        QCOMPARE(window.windowTitle(), QStringLiteral("Tarvello トレーナー"));
        QCOMPARE(window.menuBar()->actions().first()->text(), QStringLiteral("ゲーム(&G)"));
        QCOMPARE(window.findChild<trainer::ReviewDock*>()->windowTitle(), QStringLiteral("復習"));
        QCOMPARE(trainer::Wording::HandName(HandCode::RoyalFlush), QStringLiteral("ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ"));
        QCOMPARE(trainer::Wording::HandName(HandCode::FourCard), QStringLiteral("４カード"));
        QCOMPARE(trainer::Wording::HandName(HandCode::OnePair), QStringLiteral("１ペア"));
        // Qt's own texts follow (the standard buttons of the reset question).
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
        QLocale::setDefault(QLocale::c());
    }
};

int main(int argc, char* argv[])
{
    // Settings (mode, tier) go to a folder of the test's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    TrainerWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowTest.moc"
