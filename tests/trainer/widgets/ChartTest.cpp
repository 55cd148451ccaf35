// The chart as a player reads it: each rule written in the interface's language from its parts
// (Japanese for every kind and qualifier, English the chart language itself), and the printed
// card: a chart of up to 30 lines on one A4 page, rows kept whole with the header on every page,
// and a target that cannot be written failing with the reason.
#include "ChartCard.h"
#include "ChartGen.h"
#include "Presets.h"
#include "TextWrap.h"
#include "ChartTable.h"
#include "ChartView.h"
#include "RuleText.h"
#include "TierCharts.h"
#include "Translations.h"
#include "Wording.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <memory>

namespace {

constexpr int MinPairJacks = 9;  // J: the ranks J Q K A are high
constexpr int MinPairTwos = 0;   // this table: every pair pays

odds::Rule Parse(const QString& text, int minPair)
{
    std::string error;
    const auto rule = odds::ParseRule(text.toStdString(), minPair, true, error);
    if (!rule)
        qFatal("%s: %s", qPrintable(text), error.c_str());
    return *rule;
}

// Words of two letters or more in the Latin alphabet: English left in a translated text (ranks
// are single letters or 10).
bool HasLatinWords(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    return text.contains(word);
}

// Latin letters but the ranks A K Q J standing alone: the chart language left in a translated text.
bool HasLatinBesidesRanks(QString text)
{
    static const QRegularExpression rank(QStringLiteral("(?<![A-Za-z])[AKQJ](?![A-Za-z])"));
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    return text.remove(rank).contains(letter);
}

// A preset game as its charts are read for it.
odds::ChartGame PresetWords(const char* preset)
{
    return odds::ChartGame::Of(odds::Game(odds::PresetDefinition(preset)));
}

// The pages of a PDF, counted in the file as a reader counts them.
int PdfPages(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-z])"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

trainer::ChartTable TableOf(const QString& rule, int rows, bool withOwn)
{
    trainer::ChartTable table;
    table.title = QStringLiteral("Tarvello: Expert chart");
    table.notes = {QStringLiteral("Return playing by this chart: 3.676830 per point staked"),
                   QStringLiteral("Take the first line that describes the deal and keep what it names.")};
    table.headings = {QStringLiteral("Line"), QStringLiteral("Rule"), QStringLiteral("Deals it decides"),
                      QStringLiteral("Not a best hold"), QStringLiteral("Cost per hand")};
    if (withOwn)
        table.headings += {QStringLiteral("You: decided"), QStringLiteral("You: missed")};
    for (int r = 1; r <= rows; ++r) {
        QStringList row{QString::number(r), rule, QStringLiteral("40.1902 %"), QStringLiteral("0.0148 %"),
                        QStringLiteral("0.000027")};
        if (withOwn)
            row += {QStringLiteral("12,345"), QStringLiteral("1,234")};
        table.rows.append(row);
    }
    return table;
}

std::unique_ptr<QPdfWriter> A4Writer(QIODevice* device)
{
    auto writer = std::make_unique<QPdfWriter>(device);
    writer->setPageSize(QPageSize(QPageSize::A4));
    writer->setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    return writer;
}

}  // namespace

class ChartTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    // The Japanese translation, while the object lives.
    struct Japanese {
        QObject owner;
        Japanese()
        {
            QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
            if (!InstallTranslations(&owner))
                qFatal("no Japanese translation");
        }
        ~Japanese() { QLocale::setDefault(QLocale::c()); }
    };

private slots:
    void eachRuleReadsInJapaneseFromItsParts_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("minPair");
        QTest::addColumn<QString>("japanese");
        const auto row = [](const char* rule, int minPair, const char* japanese) {
            QTest::newRow(rule) << QString::fromUtf8(rule) << minPair << QString::fromUtf8(japanese);
        };
        // Made hands: the game's own names.
        row("royal flush, straight flush, four of a kind, full house, flush", MinPairTwos,
            "ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ、ストレートフラッシュ、４カード、フルハウス、フラッシュ");
        row("straight, three of a kind, two pair", MinPairTwos, "ストレート、３カード、２ペア");
        // Pairs.
        row("pair", MinPairTwos, "ペア");
        row("high pair", MinPairJacks, "ハイペア");
        row("low pair, lowest first", MinPairJacks, "ローペア、低い方を優先");
        row("pair of A, K or Q", MinPairJacks, "A、K または Q のペア");
        row("pair of 10", MinPairJacks, "10 のペア");
        // Draws, with every qualifier they take.
        row("4 to a royal flush, a straight penalty", MinPairTwos,
            "ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ狙いの 4 枚、ストレートペナルティあり");
        row("2 to a royal flush, with 1 high card", MinPairJacks, "ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ狙いの 2 枚、うちハイカード 1 枚");
        row("3 to a straight flush, fitting 3 straights, no straight penalty", MinPairTwos,
            "ストレートフラッシュ狙いの 3 枚、作れるストレート 3 通り、ストレートペナルティなし");
        row("2 to a straight flush, fitting 1 straight, with 2 high cards", MinPairJacks,
            "ストレートフラッシュ狙いの 2 枚、作れるストレート 1 通り、うちハイカード 2 枚");
        row("4 to a flush, no flush penalty", MinPairTwos, "フラッシュ狙いの 4 枚、フラッシュペナルティなし");
        row("3 to a flush, with no high cards, a flush penalty", MinPairJacks,
            "フラッシュ狙いの 3 枚、ハイカードなし、フラッシュペナルティあり");
        row("4 to a straight, fitting 2 straights, no flush penalty", MinPairTwos,
            "ストレート狙いの 4 枚、作れるストレート 2 通り、フラッシュペナルティなし");
        row("4 to a straight", MinPairTwos, "ストレート狙いの 4 枚");
        // Ranks and choices of ranks.
        row("Q J 10 suited", MinPairTwos, "Q J 10（同スート）");
        row("K J, K Q or K 10 suited, no straight penalty", MinPairTwos,
            "K J、K Q または K 10（同スート）、ストレートペナルティなし");
        row("A K unsuited", MinPairJacks, "A K（オフスート）");
        row("K Q, a straight penalty", MinPairJacks, "K Q、ストレートペナルティあり");
        // High cards.
        row("1 high card", MinPairJacks, "ハイカード 1 枚");
        row("3 high cards unsuited", MinPairJacks, "ハイカード 3 枚（オフスート）");
        row("2 high cards suited, a flush penalty", MinPairJacks,
            "ハイカード 2 枚（同スート）、フラッシュペナルティあり");
        row("1 lowest high card", MinPairJacks, "ハイカード 1 枚（低い方から）");
        row("2 lowest high cards", MinPairJacks, "ハイカード 2 枚（低い方から）");
        row("discard everything", MinPairTwos, "5 枚とも交換");
    }

    void eachRuleReadsInJapaneseFromItsParts()
    {
        QFETCH(QString, rule);
        QFETCH(int, minPair);
        QFETCH(QString, japanese);
        const odds::Rule parsed = Parse(rule, minPair);
        // English is the chart language, as the odds command writes it.
        QCOMPARE(trainer::RuleText::Text(parsed, minPair), QString::fromStdString(odds::FormatRule(parsed, minPair)));
        QCOMPARE(trainer::RuleText::Text(parsed, minPair), rule);
        const Japanese ja;
        QCOMPARE(trainer::RuleText::Text(parsed, minPair), japanese);
    }

    // The kinds and qualifiers of games with other paying hands and wild cards, counted penalties and
    // ranks said again, each read for its game.
    void otherGamesRulesReadInJapanese_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("japanese");
        const auto row = [](const char* rule, const char* game, const char* japanese) {
            QTest::newRow(rule) << QString::fromUtf8(rule) << QString::fromLatin1(game) << QString::fromUtf8(japanese);
        };
        // Counted penalties: at least that many discarded cards, never one.
        row("K Q, 2 or more straight penalties", "jacks-or-better-9/6", "K Q、ストレートペナルティ 2 枚以上");
        row("3 to a flush, 2 or more flush penalties", "jacks-or-better-9/6", "フラッシュ狙いの 3 枚、フラッシュペナルティ 2 枚以上");
        row("2 to a straight flush, with 1 high card, 3 or more straight penalties", "double-bonus-10/7",
            "ストレートフラッシュ狙いの 2 枚、うちハイカード 1 枚、ストレートペナルティ 3 枚以上");
        // Ranks said again: each card as often as it is held.
        row("A A A", "double-double-bonus-9/6", "A A A");
        row("A A A 2, A A A 3 or A A A 4", "double-double-bonus-9/6", "A A A 2、A A A 3 または A A A 4");
        row("K K Q", "jacks-or-better-9/6", "K K Q");
        // A game's paying hands by the names it gives them, wherever the trainer names them.
        row("natural royal flush, four deuces, wild royal flush", "deuces-wild-full-pay",
            "ﾅﾁｭﾗﾙﾛｲﾔﾙ、４デュース、ﾜｲﾙﾄﾞﾛｲﾔﾙ");
        row("five of a kind, straight flush, with 3 deuces", "deuces-wild-full-pay",
            "５カード、ストレートフラッシュ、デュース 3 枚入り");
        row("four aces with a 2-4 kicker, four 2s-4s with an A-4 kicker", "double-double-bonus-9/6",
            "Ａの４カード (キッカー 2～4)、2～4 の４カード (キッカー A～4)");
        row("four 5s-kings, full house", "double-bonus-10/7", "5～K の４カード、フルハウス");
        row("kings or better", "joker-poker-kings", "K 以上の１ペア");
        // The wild cards alone, and how many the deal has.
        row("3 deuces", "deuces-wild-full-pay", "デュース 3 枚");
        row("1 deuce", "deuces-wild-full-pay", "デュース 1 枚");
        row("the joker", "joker-poker-kings", "ジョーカー");
        row("4 to a royal flush, with 2 deuces", "deuces-wild-full-pay", "ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ狙いの 4 枚、デュース 2 枚入り");
        row("4 to a straight flush, with 1 deuce", "deuces-wild-full-pay",
            "ストレートフラッシュ狙いの 4 枚、デュース 1 枚入り");
        row("4 to a straight, with no deuces", "deuces-wild-full-pay", "ストレート狙いの 4 枚、デュースなし");
        row("pair, with no deuces", "deuces-wild-full-pay", "ペア、デュースなし");
        row("4 to a flush, with 1 high card, with the joker", "joker-poker-kings",
            "フラッシュ狙いの 4 枚、うちハイカード 1 枚、ジョーカー入り");
        row("3 to a royal flush, with no joker", "joker-poker-kings", "ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ狙いの 3 枚、ジョーカーなし");
        row("K Q suited, no straight penalty, with no joker", "joker-poker-kings",
            "K Q（同スート）、ストレートペナルティなし、ジョーカーなし");
        row("2 to a straight flush, fitting 5 straights, fewest straight penalties, with the joker", "joker-poker-kings",
            "ストレートフラッシュ狙いの 2 枚、作れるストレート 5 通り、ストレートペナルティの最も少ないもの、ジョーカー入り");
        row("3 to a royal flush, fitting 2 straights, with 1 deuce", "deuces-wild-full-pay",
            "ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ狙いの 3 枚、作れるストレート 2 通り、デュース 1 枚入り");
        // Rank lists with the wild cards the deal has, held with them.
        row("5 4 suited, no flush penalty, with 1 deuce", "deuces-wild-full-pay",
            "5 4（同スート）、フラッシュペナルティなし、デュース 1 枚入り");
        row("J 10 9 or 10 9 8 unsuited, with the joker", "joker-poker-kings",
            "J 10 9 または 10 9 8（オフスート）、ジョーカー入り");
    }

    void otherGamesRulesReadInJapanese()
    {
        QFETCH(QString, rule);
        QFETCH(QString, game);
        QFETCH(QString, japanese);
        const odds::ChartGame words = PresetWords(qPrintable(game));
        std::string error;
        const auto parsed = odds::ParseRule(rule.toStdString(), words, true, error);
        QVERIFY2(parsed, error.c_str());
        QCOMPARE(trainer::RuleText::Text(*parsed, words), QString::fromStdString(odds::FormatRule(*parsed, words)));
        QCOMPARE(trainer::RuleText::Text(*parsed, words), rule);
        const Japanese ja;
        QCOMPARE(trainer::RuleText::Text(*parsed, words), japanese);
    }

    // The three charts the generator makes for a game of each family: English as the chart writes
    // it, Japanese with nothing of the chart language left but the ranks, as the chart dock, the
    // feedback and the review show it.
    void everyFamilysGeneratedChartsReadInJapanese_data()
    {
        QTest::addColumn<QString>("game");
        for (const char* game : {"tarvello", "jacks-or-better-9/6", "bonus-poker-8/5", "bonus-poker-deluxe-9/6",
                                 "double-bonus-10/7", "double-double-bonus-9/6", "triple-double-bonus-9/7",
                                 "aces-and-faces-8/5", "deuces-wild-full-pay", "joker-poker-kings"})
            QTest::newRow(game) << QString::fromLatin1(game);
    }

    void everyFamilysGeneratedChartsReadInJapanese()
    {
#ifdef TRAINER_TESTS_SANITIZED
        QSKIP("generating every family's charts is slow under the sanitizers and checks nothing more there");
#endif
        QFETCH(QString, game);
        const odds::Game played(odds::PresetDefinition(game.toStdString()));
        const odds::ChartGame words = odds::ChartGame::Of(played);
        // The expert's search passes through the beginner's and the intermediate's lengths.
        const auto steps = odds::GenerateCharts(played, odds::RequestsFor(odds::Tier::Expert, 0), 3);
        QCOMPARE(steps.size(), std::size(trainer::Tiers));
        for (const odds::Tier tier : trainer::Tiers) {
            std::string text;
            for (const odds::Rule& rule : steps[static_cast<std::size_t>(tier)])
                text += odds::FormatRule(rule, words) + '\n';
            const odds::Chart chart = odds::ParseChart(text, "generated.chart", words, tier);
            QVERIFY(chart.RuleCount() > 1);
            for (int r = 0; r < chart.RuleCount(); ++r)
                QCOMPARE(trainer::Wording::Rule(chart, r), QString::fromStdString(chart.RuleText(r)));
            const Japanese ja;
            for (int r = 0; r < chart.RuleCount(); ++r) {
                const QString japanese = trainer::Wording::Rule(chart, r);
                QVERIFY2(!HasLatinBesidesRanks(japanese), qPrintable(japanese));
            }
        }
    }

    // The made hands are named as the game names them.
    void theMadeHandsAreTheGamesNames()
    {
        const Japanese ja;
        const std::pair<const char*, HandCode> hands[] = {{"royal flush", HandCode::RoyalFlush},
                                                          {"straight flush", HandCode::StraightFlush},
                                                          {"four of a kind", HandCode::FourCard},
                                                          {"full house", HandCode::FullHouse},
                                                          {"flush", HandCode::Flush},
                                                          {"straight", HandCode::Straight},
                                                          {"three of a kind", HandCode::ThreeCard},
                                                          {"two pair", HandCode::TwoPair}};
        for (const auto& [rule, code] : hands)
            QCOMPARE(trainer::RuleText::Text(Parse(QString::fromLatin1(rule), MinPairTwos), MinPairTwos),
                     trainer::Wording::HandName(code));
    }

    // Every line of the charts the trainer carries: English as written in the chart, Japanese with
    // no English word left, in the chart view's rows and the feedback's chart line alike.
    void everyEmbeddedLineReadsInJapanese()
    {
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        for (const trainer::TierChart& chart : charts)
            for (int r = 0; r < chart.chart.RuleCount(); ++r)
                QCOMPARE(trainer::RuleText::Text(chart.chart.RuleAt(r), chart.chart.MinPair()),
                         QString::fromStdString(chart.chart.RuleText(r)));
        const Japanese ja;
        for (const trainer::TierChart& chart : charts) {
            const trainer::ChartTable table = trainer::ChartTable::Make(chart, {}, QStringLiteral("上級"), true);
            QCOMPARE(table.rows.size(), chart.chart.RuleCount());
            for (const QStringList& row : table.rows)
                QVERIFY2(!HasLatinWords(row[trainer::ChartTable::RuleColumn]),
                         qPrintable(row[trainer::ChartTable::RuleColumn]));
            for (const QString& heading : table.headings)
                QVERIFY2(!HasLatinWords(heading), qPrintable(heading));
            for (int r = 0; r < chart.chart.RuleCount(); ++r) {
                const QString line = trainer::Wording::RuleLine(chart.chart, odds::ChartDecision{r, 0});
                QVERIFY2(!HasLatinWords(line), qPrintable(line));
                QVERIFY(line.endsWith(table.rows[r][trainer::ChartTable::RuleColumn]));
            }
        }
    }

    void linesBreakAfterCommasAndNeverInsideAWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");  // in average character widths
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("clauses") << QStringLiteral("royal flush, straight flush, four of a kind, full house") << 32
                                 << QStringList{QStringLiteral("royal flush, straight flush,"),
                                                QStringLiteral("four of a kind, full house")};
        QTest::newRow("words of a long clause")
            << QStringLiteral("2 to a straight flush, fitting 3 straights") << 16
            << QStringList{QStringLiteral("2 to a straight"), QStringLiteral("flush, fitting 3"),
                           QStringLiteral("straights")};
        QTest::newRow("a word wider than the line stands alone")
            << QStringLiteral("You: decided") << 3 << QStringList{QStringLiteral("You:"), QStringLiteral("decided")};
        QTest::newRow("Japanese clauses")
            << QStringLiteral("ストレートフラッシュ狙いの 2 枚、作れるストレート 3 通り") << 30
            << QStringList{QStringLiteral("ストレートフラッシュ狙いの 2 枚、"),
                           QStringLiteral("作れるストレート 3 通り")};
        QTest::newRow("a heading with no space stays whole")
            << QStringLiteral("最善でない配り") << 2 << QStringList{QStringLiteral("最善でない配り")};
        QTest::newRow("fits") << QStringLiteral("pair") << 40 << QStringList{QStringLiteral("pair")};
    }

    void linesBreakAfterCommasAndNeverInsideAWord()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        // A fixed-pitch face: widths counted in characters (a CJK character counts two).
        QFont font(QStringLiteral("Monospace"));
        font.setStyleHint(QFont::TypeWriter);
        const QFontMetricsF metrics(font);
        const qreal unit = metrics.horizontalAdvance(QLatin1Char('x'));
        const QStringList wrapped = trainer::WrapText(text, metrics, width * unit + unit / 2);
        if (text.front().unicode() < 0x80) {
            QCOMPARE(wrapped, lines);
        } else {
            // CJK widths differ between faces: only the breaks are the test's, at a width between.
            QCOMPARE(wrapped.size(), lines.size());
            QCOMPARE(wrapped.join(QString()), lines.join(QString()));
        }
    }

    // Up to 30 lines on one A4 page, even of the longest rules and with the player's columns, in
    // English and in Japanese.
    void thirtyLinesFitOnePage_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<bool>("withOwn");
        const QString made = QStringLiteral(
            "royal flush, straight flush, four of a kind, full house, flush, straight, three of a kind, two pair");
        const QString draw = QStringLiteral("2 to a straight flush, fitting 3 straights, no straight penalty");
        const QString japanese =
            QStringLiteral("ストレートフラッシュ狙いの 2 枚、作れるストレート 3 通り、ストレートペナルティなし");
        QTest::newRow("made hands") << made << false;
        QTest::newRow("made hands, own columns") << made << true;
        QTest::newRow("a draw with its qualifiers, own columns") << draw << true;
        QTest::newRow("Japanese, own columns") << japanese << true;
    }

    void thirtyLinesFitOnePage()
    {
        QFETCH(QString, rule);
        QFETCH(bool, withOwn);
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        const auto writer = A4Writer(&buffer);
        const trainer::ChartCard card(TableOf(rule, 30, withOwn));
        const trainer::ChartCard::Layout layout = card.Lay(*writer);
        QCOMPARE(layout.pageStarts.size(), 1);
        // Legible when printed, and a rule on at most two lines.
        QVERIFY2(layout.font.pointSizeF() >= 6, qPrintable(QString::number(layout.font.pointSizeF())));
        for (const QList<QStringList>& row : layout.rowLines)
            QVERIFY(row[trainer::ChartTable::RuleColumn].size() <= 2);
        QCOMPARE(card.Paint(*writer), 1);
        buffer.close();
        QCOMPARE(PdfPages(buffer.data()), 1);
    }

    // A chart too long for one page: pages of whole rows, each under the header, in order.
    void aLongChartKeepsRowsWholeUnderTheHeader()
    {
        trainer::ChartTable table = TableOf(QStringLiteral("K J, K Q or K 10 suited, no straight penalty"), 150, true);
        for (int r = 0; r < 150; r += 7)  // some rows of two or three lines
            table.rows[r][trainer::ChartTable::RuleColumn] = QStringLiteral(
                "royal flush, straight flush, four of a kind, full house, flush, straight, three of a kind, two "
                "pair, royal flush, straight flush, four of a kind, full house, flush, straight, three of a kind");
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        const auto writer = A4Writer(&buffer);
        const trainer::ChartCard card(table);
        const trainer::ChartCard::Layout layout = card.Lay(*writer);
        const qreal pageHeight = writer->pageLayout().paintRectPixels(writer->resolution()).height();
        QVERIFY(layout.pageStarts.size() > 1);
        QCOMPARE(layout.pageStarts.front(), 0);
        for (int p = 0; p < layout.pageStarts.size(); ++p) {
            const int end = p + 1 < layout.pageStarts.size() ? layout.pageStarts[p + 1] : 150;
            QVERIFY(end > layout.pageStarts[p]);
            qreal height = (p == 0 ? layout.titleHeight : 0) + layout.headerHeight;
            for (int r = layout.pageStarts[p]; r < end; ++r)
                height += layout.rowHeights[r];
            QVERIFY2(height <= pageHeight, qPrintable(QStringLiteral("page %1").arg(p + 1)));
            // Not broken early: the next row would not have fitted.
            if (end < 150)
                QVERIFY(height + layout.rowHeights[end] > pageHeight);
        }
        QCOMPARE(card.Paint(*writer), layout.pageStarts.size());
        buffer.close();
        QCOMPARE(PdfPages(buffer.data()), layout.pageStarts.size());
    }

    // The expert chart, the longest the trainer carries, prints on one page in both languages.
    void theExpertChartPrintsOnOnePage()
    {
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        trainer::Statistics statistics;
        statistics.lines["expert"][charts.back().chart.RuleText(0)] = {7, 2};
        for (const bool japanese : {false, true}) {
            std::unique_ptr<Japanese> ja(japanese ? new Japanese : nullptr);
            const QString path =
                folder_.filePath(japanese ? QStringLiteral("expert-ja.pdf") : QStringLiteral("expert.pdf"));
            const trainer::ChartCard card(
                trainer::ChartTable::Make(charts.back(), statistics, QStringLiteral("Expert"), true));
            QString error;
            QVERIFY2(card.WritePdf(path, &error), qPrintable(error));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray pdf = file.readAll();
            QVERIFY(pdf.startsWith("%PDF-"));
            QCOMPARE(PdfPages(pdf), 1);
        }
    }

    // The printed card says which game and pay table its chart is for and the day it was printed,
    // in both languages, and the expert chart still fits one page with them.
    void theCardCarriesItsPayTableAndTheDay_data()
    {
        QTest::addColumn<bool>("japanese");
        QTest::addColumn<QString>("game");  // empty: this table
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("pays");
        QTest::newRow("English") << false << QString() << QStringLiteral("Tarvello: Expert chart")
                                 << QStringLiteral(
                                        "Pays per point staked: Royal flush 500, Straight flush 200, Four of "
                                        "a kind 100, Full house 60, Flush 40, Straight 20, Three of a kind "
                                        "10, Two pair 4, One pair 1");
        QTest::newRow("Japanese") << true << QString() << QStringLiteral("Tarvello: 上級チャート")
                                  << QStringLiteral(
                                         "配当（賭け 1 点あたり）: ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ 500、ストレートフラッシュ "
                                         "200、４カード 100、フルハウス 60、フラッシュ 40、ストレート 20、３カード "
                                         "10、２ペア 4、１ペア 1");
        QTest::newRow("deuces wild, English")
            << false << QStringLiteral("deuces-wild-full-pay") << QStringLiteral("Full Pay Deuces Wild: Expert chart")
            << QStringLiteral("Pays per point staked: natural royal flush 800, four deuces 200, wild royal flush 25, "
                              "five of a kind 15, straight flush 9, four of a kind 5, full house 3, flush 2, "
                              "straight 2, three of a kind 1");
        QTest::newRow("deuces wild, Japanese")
            << true << QStringLiteral("deuces-wild-full-pay") << QStringLiteral("フルペイ デュースワイルド: 上級チャート") << QStringLiteral("配当（賭け 1 点あたり）: ﾅﾁｭﾗﾙﾛｲﾔﾙ 800、４デュース 200、ﾜｲﾙﾄﾞﾛｲﾔﾙ 25、５カード 15、"
                              "ストレートフラッシュ 9、４カード 5、フルハウス 3、フラッシュ 2、ストレート 2、３カード 1");
        QTest::newRow("jacks or better, English")
            << false << QStringLiteral("jacks-or-better-9/6") << QStringLiteral("Jacks or Better 9/6: Expert chart")
            << QStringLiteral("Pays per point staked: royal flush 800, straight flush 50, four of a kind 25, "
                              "full house 9, flush 6, straight 4, three of a kind 3, two pair 2, jacks or better 1");
    }

    void theCardCarriesItsPayTableAndTheDay()
    {
        QFETCH(bool, japanese);
        QFETCH(QString, game);
        QFETCH(QString, title);
        QFETCH(QString, pays);
        std::unique_ptr<Japanese> ja(japanese ? new Japanese : nullptr);
        std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        // Another game's card: its pay table and title, over the lines of this table's expert chart.
        const auto played =
            game.isEmpty() ? nullptr : std::make_shared<const odds::Game>(odds::PresetDefinition(game.toStdString()));
        trainer::ChartView view;
        view.ShowChart(charts.back(), {}, trainer::Wording::TierTitle(charts.back().tier), played);
        const QDate before = QDate::currentDate();
        const trainer::ChartTable table = view.PrintedTable();
        const QDate after = QDate::currentDate();
        QCOMPARE(table.title, title);
        QCOMPARE(table.pays, pays);
        QVERIFY(table.printed >= before && table.printed <= after);
        // Only the card carries the date: on screen the chart is today's anyway.
        QVERIFY(!trainer::ChartTable::Make(charts.back(), {}, QString(), false).printed.isValid());

        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        const auto writer = A4Writer(&buffer);
        const trainer::ChartCard card(table);
        const trainer::ChartCard::Layout layout = card.Lay(*writer);
        QCOMPARE(layout.pageStarts.size(), 1);
        const QString under = layout.noteLines.join(QLatin1Char(' '));
        for (QString entry :
             pays.mid(pays.indexOf(QLatin1Char(':')) + 2).split(japanese ? QStringLiteral("、") : QStringLiteral(", ")))
            QVERIFY2(under.contains(entry), qPrintable(entry));
        QVERIFY2(under.contains(QLocale().toString(table.printed, QLocale::LongFormat)), qPrintable(under));
        QCOMPARE(card.Paint(*writer), 1);
    }

    // The player's own columns only when asked, with the counts of each line.
    void theOwnColumnsOnlyWhenAsked()
    {
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        trainer::Statistics statistics;
        statistics.lines["expert"][charts.back().chart.RuleText(1)] = {7, 2};
        statistics.lines["beginner"][charts.back().chart.RuleText(0)] = {5, 5};  // another tier's
        const trainer::ChartTable plain = trainer::ChartTable::Make(charts.back(), statistics, QString(), false);
        QCOMPARE(plain.headings.size(), 5);
        for (const QStringList& row : plain.rows)
            QCOMPARE(row.size(), 5);
        const trainer::ChartTable own = trainer::ChartTable::Make(charts.back(), statistics, QString(), true);
        QCOMPARE(own.headings.size(), 7);
        QCOMPARE(own.rows[0].mid(5), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
        QCOMPARE(own.rows[1].mid(5), (QStringList{QStringLiteral("7"), QStringLiteral("2")}));
        QCOMPARE(own.rows[1].mid(0, 5), plain.rows[1]);
    }

    // The export offers the documents folder, or home where there is none.
    void theExportOffersTheDocumentsFolderOrHome()
    {
        const QByteArray home = qgetenv("HOME");
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        const QString player = folder_.filePath(QStringLiteral("player"));
        QVERIFY(QDir().mkpath(player));
        qputenv("HOME", player.toUtf8());
        qputenv("XDG_CONFIG_HOME", (player + QStringLiteral("/.config")).toUtf8());
        const QString withoutDocuments = trainer::ChartView::DefaultFolder();
        QVERIFY(QDir().mkpath(player + QStringLiteral("/Documents")));
        const QString withDocuments = trainer::ChartView::DefaultFolder();
        qputenv("HOME", home);
        if (config.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config);
        QCOMPARE(withoutDocuments, player);
        QCOMPARE(withDocuments, player + QStringLiteral("/Documents"));
    }

    // Targets nobody can write, root included (the tests run as root in CI, and root writes over
    // permissions): a folder where the file should be, and a path whose folder is a file. Where the
    // tests do not run as root, a read-only file too.
    void anUnwritableTargetFailsWithTheReason()
    {
        const QString folderInTheWay = folder_.filePath(QStringLiteral("in-the-way.pdf"));
        QVERIFY(QDir().mkpath(folderInTheWay));
        const QString plainFile = folder_.filePath(QStringLiteral("plain-file"));
        {
            QFile file(plainFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a folder");
        }
        QStringList targets{folderInTheWay, plainFile + QStringLiteral("/chart.pdf")};
        const QString readOnly = folder_.filePath(QStringLiteral("read-only.pdf"));
        if (geteuid() != 0) {
            QFile file(readOnly);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept");
            file.close();
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner));
            targets.append(readOnly);
        }
        const trainer::ChartCard card(TableOf(QStringLiteral("pair"), 3, false));
        for (const QString& target : targets) {
            QString error;
            QVERIFY2(!card.WritePdf(target, &error), qPrintable(target));
            QVERIFY2(!error.isEmpty(), qPrintable(target));
        }
        QVERIFY(QFileInfo(folderInTheWay).isDir());
        QVERIFY(QDir(folderInTheWay).isEmpty());
        if (geteuid() != 0) {
            QFile file(readOnly);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("kept"));
        }
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ChartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ChartTest.moc"
