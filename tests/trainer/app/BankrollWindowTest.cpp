// The Bankroll view in the trainer's window on the offscreen platform: opened from the View menu's
// key, its figures for the inputs the player sets are the engine's, the player's own play shows
// from enough hands of the history and says why not below them, and it reads in Japanese.
#include "BankrollView.h"
#include "Bankroll.h"
#include "ChartEval.h"
#include "GameOdds.h"
#include "HistoryStore.h"
#include "MainWindow.h"
#include "Named.h"
#include "Session.h"
#include "TierCharts.h"
#include "Translations.h"
#include "WindowTestMain.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using trainer::BankrollView;
using trainer::MainWindow;

namespace {

// The risk of ruin as the engine works it out for one hand's final hands counted exactly.
long double EngineRisk(const odds::Game& game, const std::vector<odds::Int128>& lines, odds::Int128 total,
                       std::int64_t units, std::int64_t hands)
{
    return odds::RuinWithin(odds::OutcomesOf(game, lines, total), hands, 0, 2).Risk(units);
}

}  // namespace

class BankrollWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    QString HistoryPath() const { return folder_.filePath(QStringLiteral("history.sqlite")); }

    void Show(MainWindow& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // Hands played elsewhere into the history, none of their cards held: a player who throws every
    // deal away.
    void PlayElsewhere(int hands)
    {
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        trainer::Session elsewhere(77, charts.front().chart, charts.front().tier);
        trainer::HistoryStore store(HistoryPath());
        store.Open();
        for (int hand = 0; hand < hands; ++hand) {
            elsewhere.Draw();
            QVERIFY(store.Record(elsewhere.LastRecord()));
            elsewhere.Deal();
        }
    }

    // A window over a history of `played` hands, its chart the beginner's, the view opened.
    BankrollView* OpenOver(MainWindow& window, int played)
    {
        PlayElsewhere(played);
        Show(window);
        window.SetTier(odds::Tier::Beginner);
        return OpenBankroll(window);
    }

    BankrollView* OpenBankroll(MainWindow& window)
    {
        QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
        auto* view = window.findChild<BankrollView*>();
        if (!view || !view->isVisible())
            return nullptr;
        if (!QTest::qWaitFor([view] { return !view->Busy(); }, 60'000))
            return nullptr;
        return view;
    }

private slots:
    void init()
    {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(HistoryPath() + suffix);
    }

    void itsFiguresAreTheEnginesForTheInputsSet()
    {
        MainWindow window(19, HistoryPath());
        BankrollView* view = OpenOver(window, 250);
        QVERIFY(view);
        QVERIFY(view->OwnPlayShown());
        QVERIFY2(view->OwnPlayNote().contains(QStringLiteral("250 hands")), qPrintable(view->OwnPlayNote()));

        const odds::PayRules rules;
        const odds::Game game(rules);
        const odds::GameResult best = odds::AnalyseGame(game, 2);
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        const std::vector<odds::Int128> chart = odds::ChartLineCounts(charts.front().chart, rules, 2);
        auto* units = Named<QSpinBox>(*view, QStringLiteral("Bankroll in units"));
        auto* hands = Named<QSpinBox>(*view, QStringLiteral("Session in hands"));
        QVERIFY(units && hands);

        struct Inputs {
            int units;
            int hands;
        };
        // This table pays back well over its stakes: only a few units are at risk at all.
        // More units than hands cannot be ruined; 60 units over 2,000 hands hardly ever are.
        for (const Inputs inputs :
             {Inputs{3, 200}, Inputs{1, 50}, Inputs{8, 2'000}, Inputs{60, 50}, Inputs{60, 2'000}}) {
            const QString row = QStringLiteral("%1 units, %2 hands").arg(inputs.units).arg(inputs.hands);
            // Typed as a player would: the figures shown are those of the last value.
            units->setValue(inputs.units);
            hands->setValue(inputs.hands);
            QVERIFY2(QTest::qWaitFor([view] { return !view->Busy(); }, 60'000), qPrintable(row));
            const std::vector<trainer::BankrollRisk>& figures = view->Figures();
            QCOMPARE(figures.size(), std::size_t{3});
            const long double expected[] = {
                EngineRisk(game, best.exact.lines, best.exact.scaledDeals, inputs.units, inputs.hands),
                EngineRisk(game, chart, odds::FigureDenominator, inputs.units, inputs.hands)};
            for (const BankrollView::Play play : {BankrollView::BestPlay, BankrollView::ChartPlay}) {
                const long double risk = figures[static_cast<std::size_t>(play)].risk;
                QVERIFY2(std::abs(static_cast<double>(risk - expected[play])) <=
                             1e-15 + 1e-12 * static_cast<double>(expected[play]),
                         qPrintable(row));
                const QString shown = view->FigureText(BankrollView::RiskRow, play);
                QVERIFY2(shown.endsWith(QStringLiteral(" %")), qPrintable(shown));
                // Three significant digits of the engine's figure.
                if (inputs.units > inputs.hands)
                    QCOMPARE(shown, QStringLiteral("0 %"));
                else if (100 * expected[play] < 1e-4L)
                    QCOMPARE(shown, QStringLiteral("< 0.0001 %"));
                else
                    QCOMPARE(shown, QLocale().toString(static_cast<double>(100 * expected[play]), 'g', 3) +
                                        QStringLiteral(" %"));
                // The plot ends where the risk leaves the players, and starts with all of them.
                const QLineSeries* survival = view->Survival(play);
                QVERIFY(survival->count() >= 2);
                QCOMPARE(survival->at(0), QPointF(0, 100));
                QCOMPARE(survival->at(survival->count() - 1).x(), double(inputs.hands));
                QVERIFY(std::abs(survival->at(survival->count() - 1).y() - 100 * (1 - static_cast<double>(risk))) <
                        1e-9);
            }
            // The player who throws every deal away returns less than the chart and needs more.
            const trainer::BankrollRisk& own = figures[BankrollView::OwnPlayColumn];
            QVERIFY2(own.ret < figures[BankrollView::ChartPlay].ret, qPrintable(row));
            if (inputs.units > inputs.hands) {
                QCOMPARE(own.risk, 0.0L);
            } else {
                QVERIFY2(own.risk > figures[BankrollView::ChartPlay].risk, qPrintable(row));
            }
            QVERIFY2(own.unitsForRisk >= figures[BankrollView::ChartPlay].unitsForRisk, qPrintable(row));
            QCOMPARE(view->FigureText(BankrollView::UnitsRow, BankrollView::OwnPlayColumn),
                     QStringLiteral("%L1 units").arg(own.unitsForRisk));
        }
    }

    // Below the minimum the column is hidden and a sentence says why; the chart column follows the
    // tier chosen, and a hand drawn meanwhile counts.
    void fewHandsHideTheOwnPlayAndSayWhy()
    {
        MainWindow window(20, HistoryPath());
        BankrollView* view = OpenOver(window, 12);
        QVERIFY(view);
        QVERIFY(!view->OwnPlayShown());
        QCOMPARE(view->Figures().size(), std::size_t{2});
        auto* table = Named<QTableWidget>(*view, QStringLiteral("Risk of ruin three ways"));
        QVERIFY(table && table->isColumnHidden(BankrollView::OwnPlayColumn));
        QVERIFY(!view->Survival(BankrollView::OwnPlayColumn)->isVisible());
        auto* note = Named<QLabel>(*view, QStringLiteral("About your play"));
        QVERIFY(note && note->isVisible());
        QVERIFY2(note->text().contains(QStringLiteral("200")) && note->text().contains(QStringLiteral("played 12")),
                 qPrintable(note->text()));

        window.SetTier(odds::Tier::Expert);
        QVERIFY(QTest::qWaitFor([view] { return !view->Busy(); }, 60'000));
        QCOMPARE(view->Survival(BankrollView::ChartPlay)->name(), QStringLiteral("Expert chart"));
        QTest::keyClick(&window, Qt::Key_Return);  // the hand dealt at start-up, drawn
        QVERIFY(QTest::qWaitFor([view] { return !view->Busy(); }, 60'000));
        QVERIFY2(note->text().contains(QStringLiteral("played 13")), qPrintable(note->text()));
    }

    // Until the player sets the bankroll, it is what the best play needs for a 5 % risk over the
    // session, and follows the session's length and the tier; once set, it stays.
    void theBankrollFollowsTheBestPlaysNeedUntilSet()
    {
        MainWindow window(22, HistoryPath());
        BankrollView* view = OpenOver(window, 20);
        QVERIFY(view);
        auto* units = Named<QSpinBox>(*view, QStringLiteral("Bankroll in units"));
        auto* hands = Named<QSpinBox>(*view, QStringLiteral("Session in hands"));
        const auto fitted = [&](const char* when) {
            const trainer::BankrollRisk& best = view->Figures().at(BankrollView::BestPlay);
            QVERIFY2(view->Units() == best.unitsForRisk, when);
            QVERIFY2(best.risk <= 0.05L, when);
        };
        fitted("at first");
        const int before = view->Units();
        // One hand loses one unit at most, which this table does on most deals: two units it is.
        hands->setValue(1);
        QVERIFY(QTest::qWaitFor([view] { return !view->Busy(); }, 60'000));
        fitted("over one hand");
        QCOMPARE(view->Units(), 2);
        QVERIFY(before > 2);

        units->setValue(40);
        QVERIFY(QTest::qWaitFor([view] { return !view->Busy(); }, 60'000));
        hands->setValue(300);
        window.SetTier(odds::Tier::Expert);
        QVERIFY(QTest::qWaitFor([view] { return !view->Busy(); }, 60'000));
        QCOMPARE(view->Units(), 40);
        QCOMPARE(view->Figures().at(BankrollView::BestPlay).risk == 0.0L, false);
    }

    void itReadsInJapanese()
    {
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        {
            QObject owner;
            QVERIFY(InstallTranslations(&owner));
            MainWindow window(21, HistoryPath());
            BankrollView* view = OpenOver(window, 250);
            QVERIFY(view);
            auto* table = Named<QTableWidget>(*view, QStringLiteral("3 通りの破産確率"));
            QVERIFY(table);
            QCOMPARE(table->horizontalHeaderItem(BankrollView::BestPlay)->text(), QStringLiteral("最善の遊び方"));
            QCOMPARE(table->verticalHeaderItem(BankrollView::RiskRow)->text(), QStringLiteral("破産確率"));
            QVERIFY2(view->OwnPlayNote().contains(QStringLiteral("直近 250 ハンド")), qPrintable(view->OwnPlayNote()));
            QVERIFY(view->FigureText(BankrollView::UnitsRow, BankrollView::BestPlay).endsWith(QStringLiteral(" 単位")));
        }
        QLocale::setDefault(QLocale::c());
    }
};

int main(int argc, char* argv[])
{
    return RunWindowTest<BankrollWindowTest>(argc, argv);
}

#include "BankrollWindowTest.moc"
