// The window's parts alone, offscreen: the card faces, the feedback panel's verdict and why
// table, and the review over a history written by hand (the interface the widgets see, as the
// store's stand-in), so that what the widget does with the history is tested as the widget's.
#include "CardArt.h"
#include "CardFaces.h"
#include "FeedbackPanel.h"
#include "HandOdds.h"
#include "History.h"
#include "MistakeModel.h"
#include "Named.h"
#include "PayRules.h"
#include "Presets.h"
#include "TierCharts.h"
#include "Wording.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// A history of mistakes made by code, newest first by id, that keeps what it was asked.
class PagedHistory : public trainer::History {
public:
    explicit PagedHistory(int mistakes)
    {
        for (int id = mistakes; id >= 1; --id) {
            trainer::StoredHand stored;
            stored.id = id;
            stored.hand.timeMs = id * 1000;
            stored.hand.expected = 0;
            stored.hand.bestExpected = 1;
            stored.hand.rule = "pair";
            hands_.push_back(stored);
        }
    }
    struct Asked {
        std::int64_t after;  // 0: from the first
        int limit;
    };
    mutable std::vector<Asked> asked;

    bool Record(const trainer::HandRecord&) override { return false; }
    trainer::Statistics AllTime() const override { return {}; }
    trainer::Statistics AllTime(const std::string&) const override { return {}; }
    std::vector<std::string> Games() const override { return {}; }
    bool ReadHands(const std::function<bool(const trainer::HandRecord&)>&, std::string*) const override { return true; }
    std::vector<trainer::StoredHand> MistakesPage(const trainer::MistakeFilter&, const trainer::StoredHand* after,
                                                  int limit) const override
    {
        asked.push_back({after ? after->id : 0, limit});
        auto first = hands_.begin();
        if (after)
            first = std::find_if(hands_.begin(), hands_.end(), [&](const auto& h) { return h.id < after->id; });
        const auto count = std::min<std::ptrdiff_t>(limit, hands_.end() - first);
        return {first, first + count};
    }
    std::vector<trainer::MistakeLine> MistakeLines(const std::string&) const override { return {}; }
    std::map<std::string, trainer::LineHistory> LineHistories(const std::string&, odds::Tier) const override
    {
        return {};
    }

private:
    std::vector<trainer::StoredHand> hands_;
};

}  // namespace

class TrainerWidgetTest : public QObject {
    Q_OBJECT

private slots:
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

    // The joker is drawn by the card table's own painting, and a wild card is marked as wild in
    // its game: each deuce in deuces wild, the joker in joker poker; no other card, and nothing in
    // this table.
    void theJokerIsDrawnAndAWildCardMarked()
    {
        const QSize size(110, 171);
        trainer::CardFaces faces;
        QCOMPARE(faces.Face(odds::Joker, size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 DrawJokerFace(size));
        const auto plain = [&](odds::Card card) {
            trainer::CardFaces table;
            return table.Face(card, size, 1.0).toImage();
        };
        const odds::Card deuce = *odds::ParseCard("2H");
        const odds::Card ace = *odds::ParseCard("AS");
        const std::tuple<const char*, odds::Card, bool> cases[] = {
            {"deuces-wild-full-pay", deuce, true}, {"deuces-wild-full-pay", ace, false},
            {"joker-poker-kings", odds::Joker, true}, {"joker-poker-kings", deuce, false},
        };
        for (const auto& [name, card, wild] : cases) {
            faces.SetGame(std::make_shared<const odds::Game>(odds::PresetDefinition(name)));
            const QImage face = faces.Face(card, size, 1.0).toImage();
            QCOMPARE(face != plain(card), wild);
        }
        faces.SetGame(nullptr);
        QCOMPARE(faces.Face(deuce, size, 1.0).toImage(), plain(deuce));
    }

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

    // The why table for a known deal (AS KS QS JS 2D, keeping AS KS where four to the royal is
    // best): each final hand's chance and the expected payout of both holds are the engine's, in
    // per cent to two places as the odds command prints them; a hand neither hold can make has no
    // row; the best hold kept shows one column.
    void theWhyTableShowsTheEnginesFigures()
    {
        trainer::CardFaces faces;
        trainer::FeedbackPanel panel(faces);
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        trainer::Outcome outcome;
        const char* names[] = {"AS", "KS", "QS", "JS", "2D"};
        for (std::size_t k = 0; k < 5; ++k)
            outcome.dealt[k] = odds::ParseCard(names[k]).value();
        outcome.ranking = odds::AnalyseHand(outcome.dealt, odds::PayRules{});
        outcome.chart = charts.front().chart.Decide(outcome.dealt);
        const auto label = [&](int code, const char* column) {
            const QString caption =
                code == 0 ? QStringLiteral("Expected payout") : trainer::Wording::HandName(static_cast<HandCode>(code));
            return Named<QLabel>(panel, caption + QStringLiteral(", ") + QLatin1String(column));
        };
        for (const unsigned hold : {0b00011u, 0b01111u}) {
            outcome.grade = trainer::GradeHold(outcome.ranking, hold);
            QCOMPARE(outcome.grade.best, 0b01111u);
            panel.ShowOutcome(outcome, charts.front().chart, odds::Tier::Beginner);
            const bool best = hold == outcome.grade.best;
            const odds::HoldResult& yours = trainer::ResultOf(outcome.ranking, hold);
            const odds::HoldResult& bestResult = outcome.ranking.front();
            for (int code = 1; code < odds::CodeCount; ++code) {
                QLabel* mine = label(code, "Yours");
                QLabel* theirs = label(code, "Best");
                QVERIFY(mine && theirs);
                const bool shown = yours.PayingDraws(code) > 0 || (!best && bestResult.PayingDraws(code) > 0);
                QCOMPARE(mine->isHidden(), !shown);
                QCOMPARE(theirs->isHidden(), !shown || best);
                if (shown)
                    QCOMPARE(mine->text(), QString::asprintf("%.2f %%", 100.0 * yours.PayingChance(code)));
                if (shown && !best)
                    QCOMPARE(theirs->text(), QString::asprintf("%.2f %%", 100.0 * bestResult.PayingChance(code)));
            }
            QCOMPARE(label(0, "Yours")->text(), trainer::Wording::Number(yours.Ev()));
            QCOMPARE(label(0, "Best")->isHidden(), best);
            // Figures a player can check by hand: one royal in 47 draws to the four; no straight
            // flush for either hold (the only one with the ace and king is the royal).
            QCOMPARE(label(9, best ? "Yours" : "Best")->text(), QStringLiteral("2.13 %"));
            QVERIFY(label(8, "Yours")->isHidden());
            QStringList heads;
            for (QLabel* head : panel.findChildren<QLabel*>())
                if (!head->isHidden() &&
                    (head->text() == QStringLiteral("Yours") || head->text() == QStringLiteral("Best")))
                    heads.append(head->text());
            const QStringList expected = best ? QStringList{QStringLiteral("Best")}
                                              : QStringList{QStringLiteral("Yours"), QStringLiteral("Best")};
            QCOMPARE(heads, expected);
        }
        // The odds command's own figures for this deal, column for column.
        QCOMPARE(label(9, "Yours")->text(), QStringLiteral("2.13 %"));
        QCOMPARE(label(5, "Yours")->text(), QStringLiteral("17.02 %"));
        QCOMPARE(label(4, "Yours")->text(), QStringLiteral("6.38 %"));
        QCOMPARE(label(1, "Yours")->text(), QStringLiteral("25.53 %"));
        panel.Clear();
        QVERIFY(label(0, "Yours")->isHidden());
    }

    // The review's model reads the history a page at a time, each page after the last row it
    // holds, and stops at a page that is not full; a refresh reads from the first again.
    void theReviewReadsTheMistakesAPageAtATime()
    {
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        for (const int mistakes : {0, 99, 100, 250}) {
            PagedHistory history(mistakes);
            trainer::MistakeModel model(history, charts);
            model.Refresh();
            for (int fetched = 0; fetched < 10 && model.canFetchMore({}); ++fetched)  // bounded: a page again is a fault
                model.fetchMore({});
            QCOMPARE(model.rowCount(), mistakes);
            for (int row = 0; row < model.rowCount(); ++row)
                QCOMPARE(model.Hand(row).id, static_cast<std::int64_t>(mistakes - row));
            // Pages of 100: the first from the start, each next after the last row read.
            const int pages = mistakes / 100 + 1;
            QCOMPARE(static_cast<int>(history.asked.size()), pages);
            for (int page = 0; page < pages; ++page) {
                QCOMPARE(history.asked[static_cast<std::size_t>(page)].limit, 100);
                QCOMPARE(history.asked[static_cast<std::size_t>(page)].after,
                         static_cast<std::int64_t>(page == 0 ? 0 : mistakes - 100 * page + 1));
            }
            history.asked.clear();
            model.Refresh();
            QCOMPARE(history.asked.front().after, std::int64_t{0});
            QCOMPARE(model.rowCount(), std::min(mistakes, 100));
        }
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TrainerWidgetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WidgetTest.moc"
