// The hand history: what a session records comes back (rows, statistics, the CSV export), the
// statistics file of earlier versions is imported once, two trainers at once lose nothing, a
// file that cannot be opened for now is left alone, a file that is not ours is moved aside, and a
// failing write keeps the hand for the next.
#include "HistoryExport.h"
#include "HistoryQueries.h"
#include "HistoryStore.h"
#include "HistoryStoreTesting.h"
#include "Presets.h"
#include "Progress.h"
#include "Session.h"
#include "StatisticsJson.h"
#include "TierCharts.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <map>
#include <set>

#include <unistd.h>

namespace trainer {

// Short enough to read when a comparison fails.
void PrintTo(const HandRecord& hand, std::ostream* out)
{
    *out << "{deal " << hand.deal << ", seed " << hand.seed << ", hold " << hand.hold << ", rule " << hand.rule
         << ", payout " << hand.payout << "}";
}

}  // namespace trainer

namespace {

using trainer::HandRecord;
using trainer::HistoryStore;
using trainer::Statistics;
using trainer::StoreNotice;

const std::vector<trainer::TierChart>& Charts()
{
    static const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
    return charts;
}

// Hands played by code over all three tiers and modes, with their statistics; with hints, every
// fifth hand asks for one (granted in practice only).
struct Played {
    std::vector<HandRecord> hands;
    Statistics statistics;
};

Played Play(int count, std::uint32_t seed, bool hints = true)
{
    Played played;
    trainer::Session session(seed, Charts()[0].chart, Charts()[0].tier);
    for (int hand = 0; hand < count; ++hand) {
        const trainer::TierChart& chart = Charts()[static_cast<std::size_t>(hand % 3)];
        session.SetChart(chart.chart, chart.tier);
        session.SetMode(hand % 4 == 3 ? trainer::Mode::Free : trainer::Mode::Practice);
        if (hints && hand % 5 == 0)
            session.Hint();
        session.SetHeld(hand % 2 ? session.Ranking().front().hold : static_cast<unsigned>(hand * 7) & 31u);
        EXPECT_TRUE(session.Draw());
        played.hands.push_back(session.LastRecord());
        played.statistics.Record(session.LastRecord());
        session.Deal();
    }
    return played;
}

std::vector<HandRecord> ReadAll(const HistoryStore& store)
{
    std::vector<HandRecord> hands;
    QString reason;
    EXPECT_TRUE(store.ReadHands(
        [&](const HandRecord& hand) {
            hands.push_back(hand);
            return true;
        },
        &reason))
        << reason.toStdString();
    return hands;
}

// RFC 4180 records: fields split at commas outside quotes, quotes undoubled, CRLF line ends.
std::vector<QList<QByteArray>> ParseCsv(const QByteArray& text)
{
    std::vector<QList<QByteArray>> records;
    QList<QByteArray> record;
    QByteArray field;
    bool quoted = false;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (quoted) {
            if (c == '"' && k + 1 < text.size() && text[k + 1] == '"')
                field += text[++k];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.append(std::exchange(field, {}));
        } else if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
            record.append(std::exchange(field, {}));
            records.push_back(std::exchange(record, {}));
            ++k;
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.isEmpty() && record.isEmpty()) << "the last record has no line end";
    return records;
}

QByteArray Digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(unreadable)";
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs SQL on a database of the test's own, outside any store.
void RunSql(const QString& path, const QStringList& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// Opens the store and takes the one notice it must have given.
StoreNotice OpenWithOneNotice(HistoryStore& store)
{
    store.Open();
    const std::vector<StoreNotice> notices = store.TakeNotices();
    EXPECT_EQ(notices.size(), 1u);
    return notices.empty() ? StoreNotice{} : notices.front();
}

class HistoryStoreTest : public testing::Test {
protected:
    QTemporaryDir folder;
    QString Path() const { return folder.filePath(QStringLiteral("data/history.sqlite")); }
    QString JsonPath() const { return folder.filePath(QStringLiteral("data/statistics.json")); }
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("data")))); }
};

TEST_F(HistoryStoreTest, WhatIsRecordedComesBackAsRowsAndStatistics)
{
    const Played played = Play(60, 17);
    ASSERT_GT(played.statistics.hinted, 0);
    {
        HistoryStore store(Path());
        store.Open();
        ASSERT_TRUE(store.IsSaving());
        EXPECT_TRUE(store.TakeNotices().empty());
        for (const HandRecord& hand : played.hands)
            ASSERT_TRUE(store.Record(hand));
        EXPECT_EQ(store.AllTime(), played.statistics);
    }
    HistoryStore again(Path());
    again.Open();
    EXPECT_TRUE(again.TakeNotices().empty());
    // The triggers' sums in SQL are the session's sums in C++, exactly.
    EXPECT_EQ(again.AllTime(), played.statistics);
    EXPECT_EQ(ReadAll(again), played.hands);
    QString reason;
    ASSERT_TRUE(again.Reset(&reason));
    EXPECT_EQ(again.AllTime(), Statistics{});
    EXPECT_TRUE(ReadAll(again).empty());
}

// What the drills read of each line: counted in SQL as the hands, replayed here, count it; the
// hands played include hinted ones, which it leaves out.
TEST_F(HistoryStoreTest, EachLineSaysHowOftenItWasMissedAndHowLongItHasBeenRight)
{
    const Played played = Play(90, 23);
    HistoryStore store(Path());
    store.Open();
    for (const HandRecord& hand : played.hands)
        ASSERT_TRUE(store.Record(hand));
    for (const trainer::TierChart& chart : Charts()) {
        std::map<std::string, trainer::LineHistory> expected;
        for (const HandRecord& hand : played.hands) {
            if (hand.tier != chart.tier || hand.hinted)  // a hinted hand is not the player's decision
                continue;
            trainer::LineHistory& line = expected[hand.rule];
            ++line.decided;
            line.rightInARow = hand.Mistake() ? 0 : line.rightInARow + 1;
            if (hand.Mistake()) {
                ++line.missed;
                line.givenUp += static_cast<double>(hand.bestExpected - hand.expected) / static_cast<double>(hand.divisor);
            }
        }
        const std::map<std::string, trainer::LineHistory> lines = store.LineHistories(trainer::ThisTableName(), chart.tier);
        ASSERT_EQ(lines.size(), expected.size());
        for (const auto& [rule, line] : expected) {
            ASSERT_TRUE(lines.count(rule)) << rule;
            const trainer::LineHistory& stored = lines.at(rule);
            EXPECT_EQ(stored.decided, line.decided) << rule;
            EXPECT_EQ(stored.missed, line.missed) << rule;
            EXPECT_NEAR(stored.givenUp, line.givenUp, 1e-9) << rule;
            EXPECT_EQ(stored.rightInARow, line.rightInARow) << rule;
        }
    }
}

// A hold worth as much as the best is no miss, though it is not the chart's: not in the session's
// statistics, the all-time lines the chart panel shows (counted by the history's trigger), the
// review, what the drills read of the line, nor the progress. 6S 7S 10D 8S 8D: the pair of eights
// is the best hold, a chart may say three to a straight flush.
TEST_F(HistoryStoreTest, AHoldWorthTheBestIsNoMissAnywhere)
{
    odds::FiveCards deal{};
    const char* names[] = {"6S", "7S", "10D", "8S", "8D"};
    for (std::size_t k = 0; k < deal.size(); ++k)
        deal[k] = *odds::ParseCard(names[k]);
    const unsigned eights = 0b11000u;
    HistoryStore store(Path());
    store.Open();
    trainer::Progress progress;
    int against = 0;
    for (const trainer::TierChart& chart : Charts()) {
        trainer::Session session(5, chart.chart, chart.tier);
        session.DealGiven(deal);
        ASSERT_EQ(odds::CompareValue(trainer::ResultOf(session.Ranking(), eights), session.Ranking().front()), 0);
        if (session.ChartDecision().hold == eights)
            continue;
        ++against;
        session.SetHeld(eights);
        ASSERT_TRUE(session.Draw());
        const HandRecord& hand = session.LastRecord();
        EXPECT_FALSE(hand.followed);
        EXPECT_FALSE(hand.Mistake());
        EXPECT_EQ(session.SessionStatistics().lines.at(std::string(odds::TierName(chart.tier))).at(hand.rule).missed, 0);
        ASSERT_TRUE(store.Record(hand));
        progress.Add(hand);
        const trainer::LineHistory line = store.LineHistories(trainer::ThisTableName(), chart.tier).at(hand.rule);
        EXPECT_EQ(line.decided, 1);
        EXPECT_EQ(line.missed, 0);
        EXPECT_EQ(line.rightInARow, 1);
    }
    ASSERT_GT(against, 0) << "every chart holds the eights";
    const auto countedRight = [&] {
        HistoryStore again(Path());
        again.Open();
        EXPECT_TRUE(again.TakeNotices().empty());
        EXPECT_EQ(again.AllTime().lines.size(), static_cast<std::size_t>(against));
        for (const auto& [tier, rules] : again.AllTime().lines)
            for (const auto& [rule, count] : rules)
                EXPECT_EQ(count, (trainer::LineCount{1, 0})) << tier << ": " << rule;
        EXPECT_TRUE(again.MistakeLines(trainer::ThisTableName()).empty());
    };
    countedRight();
    // A history the trainer before kept (no additions) counted the eights as misses: opened, it
    // counts again.
    RunSql(Path(), {QStringLiteral("UPDATE line_counts SET missed = 1"), QStringLiteral("PRAGMA user_version = 0"),
                    QStringLiteral("ALTER TABLE hands DROP COLUMN run")});
    countedRight();
    for (const trainer::LineProgress& line : progress.Lines())
        EXPECT_EQ(line.missed, 0) << line.rule;
}

// Each hand keeps the run it was played in, in a column an earlier trainer of the same schema
// version writes through unawares (its hands read as of run 0): the history's schema version is
// the one it knows, so it never takes the file for another program's.
TEST_F(HistoryStoreTest, EachHandKeepsItsRunAndAnEarlierTrainerWritesOn)
{
    const Played first = Play(3, 41, false);
    const Played second = Play(3, 41, false);
    ASSERT_NE(first.hands.front().run, 0);
    ASSERT_NE(first.hands.front().run, second.hands.front().run);
    {
        HistoryStore store(Path());
        store.Open();
        for (const Played* played : {&first, &second})
            for (const HandRecord& hand : played->hands)
                ASSERT_TRUE(store.Record(hand));
    }
    const QString columns = QStringLiteral(
        "time, mode, tier, seed, deal, dealt, hold, best_hold, drawn_hold, expected, best_expected, divisor, line, "
        "rule, followed, final, payout, hinted, decide_ms");
    RunSql(Path(), {QStringLiteral("INSERT INTO hands (%1) SELECT %1 FROM hands WHERE id = 1").arg(columns)});
    HistoryStore again(Path());
    again.Open();
    EXPECT_TRUE(again.TakeNotices().empty());
    std::vector<HandRecord> expected = first.hands;
    expected.insert(expected.end(), second.hands.begin(), second.hands.end());
    HandRecord earlier = first.hands.front();
    earlier.run = 0;
    expected.push_back(earlier);
    // Read oldest first, the copy after the hands of its time.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const HandRecord& a, const HandRecord& b) { return a.timeMs < b.timeMs; });
    EXPECT_EQ(ReadAll(again), expected);
    QSqlQuery query(QSqlDatabase::database(trainer::HistoryStoreTesting::ConnectionName(again)));
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT version FROM schema_version")) && query.next());
    EXPECT_EQ(query.value(0).toInt(), HistoryStore::SchemaVersion);
}

// The export read back: one header, one row per hand, oldest first, every column as the hands
// played give it.
TEST_F(HistoryStoreTest, TheExportReadsBackAsTheHandsPlayed)
{
    const Played played = Play(25, 99);
    ASSERT_GT(played.statistics.hinted, 0);
    HistoryStore store(Path());
    store.Open();
    // Out of order in time: the export puts the oldest first.
    std::vector<HandRecord> hands = played.hands;
    for (std::size_t k = 0; k < hands.size(); ++k)
        hands[k].timeMs = 1'700'000'000'000 + static_cast<std::int64_t>((k * 7) % hands.size()) * 1000;
    hands[3].rule = "a rule, with \"quotes\"";  // quoted as RFC 4180 says
    // Each hand names its game, a player's own file's name as it gives it.
    const std::string games[] = {"deuces-wild-full-pay", trainer::ThisTableName(), "my table, \"home\" rules"};
    for (std::size_t k = 0; k < hands.size(); ++k)
        hands[k].game = games[k % std::size(games)];
    for (const HandRecord& hand : hands)
        ASSERT_TRUE(store.Record(hand));
    QString error;  // exported through a connection of its own while this store is open
    const QString csv = folder.filePath(QStringLiteral("out.csv"));
    ASSERT_TRUE(trainer::ExportHistoryFile(Path(), csv, &error)) << error.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<QList<QByteArray>> records = ParseCsv(file.readAll());
    ASSERT_EQ(records.size(), hands.size() + 1);
    EXPECT_EQ(records[0].mid(0, 16), QByteArray("time,mode,tier,seed,deal,dealt,hold,best_hold,expected,best_expected,"
                                                "line,followed,final,payout,hinted,decide_ms")
                                         .split(','));
    EXPECT_EQ(records[0].mid(16), QByteArray("rule,drawn_hold,game").split(','));
    std::stable_sort(hands.begin(), hands.end(), [](const auto& a, const auto& b) { return a.timeMs < b.timeMs; });
    for (std::size_t k = 0; k < hands.size(); ++k) {
        const HandRecord& hand = hands[k];
        const QList<QByteArray>& fields = records[k + 1];
        ASSERT_EQ(fields.size(), records[0].size());
        EXPECT_EQ(fields[16].toStdString(), hand.rule);
        EXPECT_EQ(fields[17].toStdString(), odds::HoldDigits(hand.drawnHold));
        EXPECT_EQ(fields[18].toStdString(), hand.game);
        EXPECT_EQ(QDateTime::fromString(QString::fromUtf8(fields[0]), Qt::ISODateWithMs).toMSecsSinceEpoch(),
                  hand.timeMs);
        EXPECT_TRUE(fields[0].endsWith('Z'));
        EXPECT_EQ(fields[1].toStdString(), trainer::ModeName(hand.mode));
        EXPECT_EQ(fields[2].toStdString(), odds::TierName(hand.tier));
        EXPECT_EQ(fields[3].toULongLong(), hand.seed);
        EXPECT_EQ(fields[4].toLongLong(), hand.deal);
        const QList<QByteArray> dealt = fields[5].split(' ');
        ASSERT_EQ(dealt.size(), 5);
        for (int position = 0; position < 5; ++position)
            EXPECT_EQ(odds::ParseCard(dealt[position].toStdString()), hand.dealt[static_cast<std::size_t>(position)]);
        EXPECT_EQ(fields[6].toStdString(), odds::HoldDigits(hand.hold));
        EXPECT_EQ(fields[7].toStdString(), odds::HoldDigits(hand.bestHold));
        EXPECT_NEAR(fields[8].toDouble(), static_cast<double>(hand.expected) / static_cast<double>(hand.divisor), 5e-7);
        EXPECT_NEAR(fields[9].toDouble(), static_cast<double>(hand.bestExpected) / static_cast<double>(hand.divisor),
                    5e-7);
        EXPECT_EQ(fields[8].size() - fields[8].indexOf('.'), 7) << "six places";
        EXPECT_EQ(fields[10].toInt(), hand.line);
        EXPECT_EQ(fields[11], hand.followed ? "yes" : "no");
        const QList<QByteArray> final = fields[12].split(' ');
        ASSERT_EQ(final.size(), 5);
        for (int position = 0; position < 5; ++position)
            EXPECT_EQ(odds::ParseCard(final[position].toStdString()), hand.final[static_cast<std::size_t>(position)]);
        EXPECT_EQ(fields[13].toInt(), hand.payout);
        EXPECT_EQ(fields[14], hand.hinted ? "yes" : "no");
        EXPECT_EQ(fields[15].toLongLong(), hand.decideMs);
    }
}

TEST_F(HistoryStoreTest, AStatisticsFileIsImportedOnceAndKept)
{
    const Played old = Play(30, 5, false);  // the statistics file knew no hints
    const QByteArray json = trainer::StatisticsToJson(old.statistics);
    WriteFile(JsonPath(), json);
    const Played now = Play(10, 6);
    Statistics expected = old.statistics;
    expected.Add(now.statistics);
    {
        HistoryStore store(Path());
        store.Open();
        ASSERT_TRUE(store.IsSaving());
        EXPECT_TRUE(store.TakeNotices().empty());
        EXPECT_EQ(store.AllTime(), old.statistics);  // all-time figures and per-line counts survive
        for (const HandRecord& hand : now.hands)
            ASSERT_TRUE(store.Record(hand));
        EXPECT_EQ(store.AllTime(), expected);
    }
    EXPECT_FALSE(QFile::exists(JsonPath()));
    EXPECT_EQ(Digest(JsonPath() + ".imported"), QCryptographicHash::hash(json, QCryptographicHash::Sha256));
    // A copy put back is not counted twice: the import is done.
    QFile::copy(JsonPath() + ".imported", JsonPath());
    HistoryStore again(Path());
    again.Open();
    EXPECT_EQ(again.AllTime(), expected);
    EXPECT_FALSE(QFile::exists(JsonPath()));
    EXPECT_EQ(
        QDir(folder.filePath(QStringLiteral("data"))).entryList({QStringLiteral("statistics.json.imported*")}).size(),
        2);
}

TEST_F(HistoryStoreTest, ABrokenStatisticsFileIsMovedAsideAndAnUnreadableOneLeftAlone)
{
    WriteFile(JsonPath(), "{\"version\": 1, \"hands\": 3");
    {
        HistoryStore store(Path());
        const StoreNotice notice = OpenWithOneNotice(store);
        EXPECT_EQ(notice.kind, StoreNotice::Kind::StatisticsKeptAside);
        EXPECT_EQ(Digest(notice.aside),
                  QCryptographicHash::hash("{\"version\": 1, \"hands\": 3", QCryptographicHash::Sha256));
        EXPECT_FALSE(QFile::exists(JsonPath()));
        EXPECT_EQ(store.AllTime(), Statistics{});
    }
    // A folder where the file should be cannot be read now: it is left for the next start.
    ASSERT_TRUE(QDir().mkpath(JsonPath() + "/inside"));
    HistoryStore store(Path());
    EXPECT_EQ(OpenWithOneNotice(store).kind, StoreNotice::Kind::StatisticsUnreadable);
    EXPECT_TRUE(store.IsSaving());
    EXPECT_TRUE(QDir(JsonPath() + "/inside").exists());
}

// Files that open and are not ours are moved aside (with their journal files), the notice names
// both paths, and a new history begins.
TEST_F(HistoryStoreTest, AFileThatIsNotOursIsMovedAside)
{
    const auto garbage = [&] { WriteFile(Path(), QByteArray(6000, 'x')); };
    const auto foreign = [&] { RunSql(Path(), {QStringLiteral("CREATE TABLE photos (id INTEGER, data BLOB)")}); };
    const auto noVersion = [&] { RunSql(Path(), {QStringLiteral("CREATE TABLE schema_version (version INTEGER)")}); };
    // Tables that say a version they are not: 0 (the empty database's) and 1 with no hands.
    const auto versionZero = [&] {
        RunSql(Path(), {QStringLiteral("CREATE TABLE schema_version (version INTEGER)"),
                        QStringLiteral("INSERT INTO schema_version VALUES (0)"),
                        QStringLiteral("CREATE TABLE hands (id INTEGER PRIMARY KEY)")});
    };
    const auto versionOneWithoutTables = [&] {
        RunSql(Path(), {QStringLiteral("CREATE TABLE schema_version (version INTEGER)"),
                        QStringLiteral("INSERT INTO schema_version VALUES (1)")});
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"garbage", garbage},         {"another program's", foreign},
        {"no version", noVersion},    {"version 0", versionZero}, {"version 1 without its tables", versionOneWithoutTables}};
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        QFile::remove(Path());
        make();
        const QByteArray before = Digest(Path());
        HistoryStore store(Path());
        const StoreNotice notice = OpenWithOneNotice(store);
        EXPECT_TRUE(store.IsSaving());
        EXPECT_EQ(notice.kind, StoreNotice::Kind::KeptAside);
        EXPECT_EQ(notice.path, Path());
        EXPECT_TRUE(notice.aside.startsWith(Path() + ".unreadable-"));
        EXPECT_EQ(Digest(notice.aside), before);
        EXPECT_TRUE(store.Record(Play(1, 4).hands[0]));
        EXPECT_EQ(store.AllTime().hands, 1);
        for (const QString& aside :
             QDir(folder.filePath(QStringLiteral("data"))).entryList({QStringLiteral("history.sqlite.unreadable-*")}))
            QFile::remove(folder.filePath(QStringLiteral("data/") + aside));
    }
}

// A history of the previous schema (made by a store that migrates only that far, as the last
// version did) upgrades in place when a trainer opens it: every hand and figure kept, the summary
// now counting hinted hands apart. Before that, the export reads it as it is and changes nothing.
TEST_F(HistoryStoreTest, AHistoryOfThePreviousSchemaUpgradesInPlace)
{
    const Played old = Play(40, 23, false);
    const Played imported = Play(6, 24, false);
    WriteFile(JsonPath(), trainer::StatisticsToJson(imported.statistics));
    {
        const auto previousStore = trainer::HistoryStoreTesting::AtSchemaVersion(Path(), HistoryStore::SchemaVersion - 1);
        HistoryStore& previous = *previousStore;
        previous.Open();
        ASSERT_TRUE(previous.IsSaving());
        for (const HandRecord& hand : old.hands)
            ASSERT_TRUE(previous.Record(hand));
    }
    const auto version = [&] {
        HistoryStore reader(Path());
        QString reason;
        EXPECT_TRUE(reader.OpenToRead(&reason)) << reason.toStdString();
        QSqlQuery query(QSqlDatabase::database(trainer::HistoryStoreTesting::ConnectionName(reader)));
        return query.exec(QStringLiteral("SELECT version FROM schema_version")) && query.next() ? query.value(0).toInt()
                                                                                                : -1;
    };
    ASSERT_EQ(version(), HistoryStore::SchemaVersion - 1);

    const QByteArray before = Digest(Path());
    QString error;
    const QString csv = folder.filePath(QStringLiteral("old.csv"));
    ASSERT_TRUE(trainer::ExportHistoryFile(Path(), csv, &error)) << error.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(ParseCsv(file.readAll()).size(), old.hands.size() + 1);
    EXPECT_EQ(Digest(Path()), before) << "a reader migrates nothing";

    Statistics expected = imported.statistics;
    expected.Add(old.statistics);
    HistoryStore store(Path());
    store.Open();
    EXPECT_TRUE(store.TakeNotices().empty());
    ASSERT_TRUE(store.IsSaving());
    EXPECT_EQ(version(), HistoryStore::SchemaVersion);
    EXPECT_EQ(store.AllTime(), expected);
    // The previous schema kept the runs, and knew only this table.
    EXPECT_EQ(ReadAll(store), old.hands);
    // The upgraded summary counts what is recorded next as this version does, hints apart.
    const Played now = Play(20, 25);
    ASSERT_GT(now.statistics.hinted, 0);
    for (const HandRecord& hand : now.hands)
        ASSERT_TRUE(store.Record(hand));
    expected.Add(now.statistics);
    EXPECT_EQ(store.AllTime(), expected);
    HistoryStore again(Path());
    again.Open();
    EXPECT_EQ(again.AllTime(), expected);
    EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("data")))
                     .entryList({QStringLiteral("history.sqlite.unreadable-*")})
                     .size());
}

// Hands of other games, the 53-card joker poker among them, are kept and summed as exactly as
// this table's: the summary's sums in SQL are the sessions' sums in C++, whatever the deck.
TEST_F(HistoryStoreTest, TheHandsOfEveryGameAreSummedExactly)
{
    Played played = Play(20, 71);
    for (const std::string_view name : {"joker-poker-kings", "deuces-wild-full-pay", "double-double-bonus-9/6"}) {
        const auto game = std::make_shared<const odds::Game>(odds::PresetDefinition(name));
        const odds::Chart chart =
            odds::ParseChart("discard everything\n", "test.chart", odds::ChartGame::Of(*game), std::nullopt);
        trainer::Session session(72, chart, odds::Tier::Beginner, trainer::Mode::Practice, game);
        for (int hand = 0; hand < 30; ++hand) {
            session.SetHeld(hand % 3 ? session.Ranking().front().hold : static_cast<unsigned>(hand * 5) & 31u);
            ASSERT_TRUE(session.Draw());
            played.hands.push_back(session.LastRecord());
            played.statistics.Record(session.LastRecord());
            session.Deal();
        }
    }
    ASSERT_GT(played.statistics.mistakes, 0);
    {
        HistoryStore store(Path());
        store.Open();
        for (const HandRecord& hand : played.hands)
            ASSERT_TRUE(store.Record(hand)) << hand.game;
    }
    HistoryStore again(Path());
    again.Open();
    EXPECT_EQ(again.AllTime(), played.statistics);
    EXPECT_EQ(ReadAll(again), played.hands);
    // Each game's chart lines count apart from this table's lines of the same words, and the
    // drills' lines (this table's) count this table's hands alone.
    for (const std::string_view name : {"joker-poker-kings", "deuces-wild-full-pay", "double-double-bonus-9/6"})
        EXPECT_EQ(again.AllTime().lines.at(std::string(name) + "/beginner").at("discard everything").decided, 30);
    std::map<std::string, int> tableLines;
    for (const HandRecord& hand : played.hands)
        if (hand.game == trainer::ThisTableName() && hand.tier == odds::Tier::Beginner && !hand.hinted)
            ++tableLines[hand.rule];
    std::map<std::string, int> drilled;
    for (const auto& [rule, line] : again.LineHistories(trainer::ThisTableName(), odds::Tier::Beginner))
        drilled[rule] = line.decided;
    EXPECT_EQ(drilled, tableLines);
}

// A history of this table's hands and deuces wild's, made by code: each game's statistics, review,
// mistakes by line and drills' lines are its own, while the whole history still sums every game.
// One whose summary kept every game in one row, as the trainers before per-game rows did, is split
// the same way when it opens.
TEST_F(HistoryStoreTest, EachGameIsCountedApart)
{
    const Played table = Play(40, 81);
    const auto deuces = std::make_shared<const odds::Game>(odds::PresetDefinition("deuces-wild-full-pay"));
    const odds::Chart chart =
        odds::ParseChart("discard everything\n", "test.chart", odds::ChartGame::Of(*deuces), std::nullopt);
    trainer::Session session(82, chart, odds::Tier::Beginner, trainer::Mode::Practice, deuces);
    std::vector<HandRecord> hands;
    for (int hand = 0; hand < 30; ++hand) {
        if (hand % 7 == 0)
            session.Hint();
        session.SetHeld(hand % 3 ? session.Ranking().front().hold : static_cast<unsigned>(hand * 5) & 31u);
        ASSERT_TRUE(session.Draw());
        hands.push_back(table.hands[static_cast<std::size_t>(hand)]);
        hands.push_back(session.LastRecord());
        session.Deal();
    }
    hands.insert(hands.end(), table.hands.begin() + 30, table.hands.end());
    std::map<std::string, Statistics> games;
    Statistics whole;
    for (const HandRecord& hand : hands) {
        games[hand.game].RecordInGame(hand);
        whole.Record(hand);
    }
    ASSERT_GT(games[deuces->Definition().name].mistakes, 0);
    ASSERT_GT(games[trainer::ThisTableName()].mistakes, 0);
    const auto check = [&](const HistoryStore& store) {
        EXPECT_EQ(store.AllTime(), whole);
        EXPECT_EQ(store.Games(), (std::vector<std::string>{deuces->Definition().name, trainer::ThisTableName()}));
        for (const auto& [game, statistics] : games) {
            EXPECT_EQ(store.AllTime(game), statistics) << game;
            std::size_t mistakes = 0;
            std::map<std::string, int> decided;
            for (const HandRecord& hand : hands)
                if (hand.game == game) {
                    mistakes += hand.Mistake() ? 1 : 0;
                    if (hand.tier == odds::Tier::Beginner && !hand.hinted)
                        ++decided[hand.rule];
                }
            trainer::MistakeFilter filter;
            filter.game = game;
            const std::vector<trainer::StoredHand> review = store.MistakesPage(filter, nullptr, -1);
            EXPECT_EQ(review.size(), mistakes) << game;
            for (const trainer::StoredHand& stored : review)
                EXPECT_EQ(stored.hand.game, game);
            std::int64_t listed = 0;
            for (const trainer::MistakeLine& line : store.MistakeLines(game))
                listed += line.mistakes;
            EXPECT_EQ(listed, statistics.mistakes) << game;
            std::map<std::string, int> drilled;
            for (const auto& [rule, line] : store.LineHistories(game, odds::Tier::Beginner))
                drilled[rule] = line.decided;
            EXPECT_EQ(drilled, decided) << game;
        }
    };
    {
        HistoryStore store(Path());
        store.Open();
        for (const HandRecord& hand : hands)
            ASSERT_TRUE(store.Record(hand));
        check(store);
    }
    QStringList oneRow;
    for (const char* column : {"hands", "hinted", "mistakes", "given_scaled", "staked", "paid"})
        oneRow.append(QStringLiteral("UPDATE totals SET %1 = %1 + (SELECT sum(%1) FROM totals WHERE source LIKE "
                                     "'history/%') WHERE source = 'history'")
                          .arg(QString::fromLatin1(column)));
    oneRow.append(QStringLiteral("DELETE FROM totals WHERE source LIKE 'history/%'"));
    oneRow.append(QStringLiteral("PRAGMA user_version = 2"));
    RunSql(Path(), oneRow);
    HistoryStore again(Path());
    again.Open();
    EXPECT_TRUE(again.TakeNotices().empty());
    check(again);
}

// A history a newer trainer wrote is the player's all the same: this trainer says so, moves
// nothing aside, writes nothing into it and plays on keeping its hands in memory; the export
// refuses it with a reason and leaves it as it is.
TEST_F(HistoryStoreTest, AHistoryANewerTrainerWroteIsLeftAsItIs)
{
    {
        HistoryStore store(Path());
        store.Open();
        ASSERT_TRUE(store.Record(Play(1, 3).hands[0]));
        QString connection = trainer::HistoryStoreTesting::ConnectionName(store);
        ASSERT_TRUE(QSqlQuery(QSqlDatabase::database(connection))
                        .exec(QStringLiteral("UPDATE schema_version SET version = %1").arg(HistoryStore::SchemaVersion + 1)));
    }
    const QByteArray before = Digest(Path());
    const auto asideNames = [&] {
        return QDir(folder.filePath(QStringLiteral("data"))).entryList({QStringLiteral("history.sqlite.*")});
    };
    {
        HistoryStore store(Path());
        const StoreNotice notice = OpenWithOneNotice(store);
        EXPECT_EQ(notice.kind, StoreNotice::Kind::Unavailable);
        EXPECT_EQ(notice.cause, StoreNotice::Cause::Newer);
        EXPECT_EQ(notice.path, Path());
        EXPECT_NE(notice.reason.indexOf(QString::number(HistoryStore::SchemaVersion + 1)), -1)
            << notice.reason.toStdString();
        EXPECT_FALSE(store.IsSaving());
        EXPECT_FALSE(store.Record(Play(1, 4).hands[0]));
        EXPECT_EQ(store.AllTime().hands, 1) << "the hand played now, in memory";
    }
    QString reason;
    EXPECT_FALSE(trainer::ExportHistoryFile(Path(), folder.filePath(QStringLiteral("newer.csv")), &reason));
    EXPECT_NE(reason.indexOf(QStringLiteral("schema version")), -1) << reason.toStdString();
    EXPECT_EQ(Digest(Path()), before);
    EXPECT_TRUE(asideNames().isEmpty()) << asideNames().join(' ').toStdString();
}

// The hands of every earlier schema are this table's: read as such before the upgrade (the
// export) and after it, with the runs the schema kept; the hands of other games recorded after
// the upgrade keep their games.
TEST_F(HistoryStoreTest, TheHandsOfEveryEarlierSchemaAreThisTables)
{
    for (int schema = 1; schema < HistoryStore::SchemaVersion; ++schema) {
        SCOPED_TRACE(schema);
        QFile::remove(Path());
        Played old = Play(12, 40 + static_cast<std::uint32_t>(schema), false);
        {
            const auto previous = trainer::HistoryStoreTesting::AtSchemaVersion(Path(), schema);
            previous->Open();
            ASSERT_TRUE(previous->IsSaving());
            for (const HandRecord& hand : old.hands)
                ASSERT_TRUE(previous->Record(hand));
        }
        for (HandRecord& hand : old.hands)
            if (schema < trainer::HistorySchema::AdditionsFrom)
                hand.run = 0;
        {
            HistoryStore reader(Path());
            QString reason;
            ASSERT_TRUE(reader.OpenToRead(&reason)) << reason.toStdString();
            EXPECT_EQ(ReadAll(reader), old.hands);
        }
        HistoryStore store(Path());
        store.Open();
        ASSERT_TRUE(store.IsSaving());
        EXPECT_EQ(ReadAll(store), old.hands);
        std::vector<HandRecord> expected = old.hands;
        for (HandRecord hand : Play(4, 60, false).hands) {
            hand.game = "deuces-wild-full-pay";
            ASSERT_TRUE(store.Record(hand));
            expected.push_back(hand);
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const HandRecord& a, const HandRecord& b) { return a.timeMs < b.timeMs; });
        HistoryStore again(Path());
        again.Open();
        EXPECT_EQ(ReadAll(again), expected);
    }
}

// A lock held longer than the busy timeout: the history is left as it is, said once, and the
// session plays on counting in memory.
TEST_F(HistoryStoreTest, ALockHeldTooLongLeavesTheHistoryAlone)
{
    const Played played = Play(3, 8);
    {
        HistoryStore store(Path());
        store.Open();
        ASSERT_TRUE(store.Record(played.hands[0]));
    }
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(Path());
        ASSERT_TRUE(holder.open());
        QSqlQuery lock(holder);
        ASSERT_TRUE(lock.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        ASSERT_TRUE(lock.exec(QStringLiteral("SELECT count(*) FROM hands")));
        lock.finish();
        const QByteArray before = Digest(Path());

        HistoryStore store(Path(), 200);
        const StoreNotice notice = OpenWithOneNotice(store);
        EXPECT_EQ(notice.kind, StoreNotice::Kind::Busy);
        EXPECT_EQ(notice.cause, StoreNotice::Cause::Busy);
        EXPECT_FALSE(store.IsSaving());
        EXPECT_FALSE(store.Record(played.hands[1]));
        EXPECT_FALSE(store.Record(played.hands[2]));
        EXPECT_TRUE(store.TakeNotices().empty());  // said once
        EXPECT_EQ(store.AllTime().hands, 2);
        EXPECT_EQ(Digest(Path()), before);
        EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("data")))
                        .entryList({QStringLiteral("history.sqlite.unreadable-*")})
                        .isEmpty());
        lock.exec(QStringLiteral("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    HistoryStore later(Path());
    later.Open();
    EXPECT_EQ(later.AllTime().hands, 1);
}

// Hands kept in memory while the history cannot take them (another program holds it from the
// start; the database is full) are written by Flush alone once it can: a quit after the fault has
// passed loses none, and the fault is said once.
TEST_F(HistoryStoreTest, KeptHandsAreWrittenOnceTheHistoryTakesThemAgain)
{
    const Played played = Play(240, 31);
    struct Fault {
        const char* what;
        std::function<void(HistoryStore&)> start;  // before the store opens
        std::function<void(HistoryStore&)> fail;   // once it is open
        std::function<void(HistoryStore&)> end;
    };
    const QString holderName = QStringLiteral("holder");
    const auto lock = [&](HistoryStore&) {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holderName);
        holder.setDatabaseName(Path());
        ASSERT_TRUE(holder.open());
        QSqlQuery query(holder);
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        ASSERT_TRUE(query.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT count(*) FROM hands")));
    };
    const auto unlock = [&](HistoryStore&) {
        QSqlQuery(QSqlDatabase::database(holderName)).exec(QStringLiteral("ROLLBACK"));
        QSqlDatabase::database(holderName).close();
        QSqlDatabase::removeDatabase(holderName);
    };
    const auto pageLimit = [](HistoryStore& store, const QString& limit) {
        QSqlQuery query(QSqlDatabase::database(trainer::HistoryStoreTesting::ConnectionName(store)));
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA page_count")) && query.next());
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(limit.isEmpty() ? query.value(0).toString() : limit)));
    };
    const Fault faults[] = {
        {"held by another program", lock, {}, unlock},
        {"full", {}, [&](HistoryStore& store) { pageLimit(store, {}); },
         [&](HistoryStore& store) { pageLimit(store, QStringLiteral("1000000")); }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(Path() + suffix);
        {
            HistoryStore first(Path());
            first.Open();
            ASSERT_TRUE(first.Record(played.hands[0]));
        }
        HistoryStore store(Path(), 100);
        if (fault.start)
            fault.start(store);
        store.Open();
        if (fault.fail)
            fault.fail(store);
        std::size_t next = 1;
        while (next + 10 < played.hands.size() && store.Record(played.hands[next]))
            ++next;  // a full database takes hands until its last page fills
        ASSERT_LT(next + 10, played.hands.size()) << "the fault never showed";
        for (int kept = 0; kept < 4; ++kept)
            EXPECT_FALSE(store.Record(played.hands[++next]));
        ++next;
        EXPECT_TRUE(store.MayWriteLater());
        EXPECT_EQ(store.Pending().size(), fault.start ? next - 1 : 5u);
        EXPECT_EQ(store.TakeNotices().size(), 1u);
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(store.TakeNotices().empty()) << "said once";
        fault.end(store);
        EXPECT_TRUE(store.Flush());
        EXPECT_TRUE(store.Pending().empty());
        for (const StoreNotice& notice : store.TakeNotices())
            ADD_FAILURE() << notice.reason.toStdString();
        EXPECT_EQ(store.AllTime().hands, static_cast<std::int64_t>(next));
        HistoryStore reader(Path());
        QString reason;
        ASSERT_TRUE(reader.OpenToRead(&reason)) << reason.toStdString();
        EXPECT_EQ(ReadAll(reader),
                  std::vector<HandRecord>(played.hands.begin(), played.hands.begin() + static_cast<std::ptrdiff_t>(next)));
    }
}

// A history the player made read-only (mode 0444) is one that cannot be written for now: said
// once, nothing saved, and nothing made beside it (no journal files nobody can write). Root, whom
// the mode does not stop, honours it too.
TEST_F(HistoryStoreTest, AReadOnlyHistoryIsLeftAsItIs)
{
    {
        HistoryStore store(Path());
        store.Open();
        ASSERT_TRUE(store.Record(Play(1, 2).hands[0]));
    }
    ASSERT_FALSE(QFile::exists(Path() + "-wal"));
    const QByteArray before = Digest(Path());
    const QFile::Permissions permissions = QFile::permissions(Path());
    ASSERT_TRUE(QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    {
        HistoryStore store(Path(), 100);
        const StoreNotice notice = OpenWithOneNotice(store);
        EXPECT_EQ(notice.kind, StoreNotice::Kind::Unavailable);
        EXPECT_EQ(notice.cause, StoreNotice::Cause::ReadOnly);
        EXPECT_FALSE(store.IsSaving());
        EXPECT_FALSE(store.MayWriteLater());
        for (const HandRecord& hand : Play(6, 3).hands)
            EXPECT_FALSE(store.Record(hand));
        EXPECT_TRUE(store.TakeNotices().empty());
        EXPECT_EQ(store.AllTime().hands, 6);
    }
    EXPECT_FALSE(QFile::exists(Path() + "-wal"));
    EXPECT_FALSE(QFile::exists(Path() + "-shm"));
    EXPECT_EQ(Digest(Path()), before);
    ASSERT_TRUE(QFile::setPermissions(Path(), permissions));
    HistoryStore later(Path());
    later.Open();
    EXPECT_TRUE(later.IsSaving());
    EXPECT_EQ(later.AllTime().hands, 1);
}

// Something that is no file where the history should be (here a folder) cannot be opened: it is
// left as it is, said once, and nothing is saved. Unlike permissions, this holds for root too.
TEST_F(HistoryStoreTest, AFolderInPlaceOfTheHistoryIsLeftAlone)
{
    ASSERT_TRUE(QDir().mkpath(Path() + "/inside"));
    HistoryStore store(Path());
    EXPECT_EQ(OpenWithOneNotice(store).kind, StoreNotice::Kind::Unavailable);
    EXPECT_FALSE(store.IsSaving());
    EXPECT_FALSE(store.Record(Play(1, 5).hands[0]));
    EXPECT_TRUE(store.TakeNotices().empty());
    EXPECT_EQ(store.AllTime().hands, 1);
    EXPECT_TRUE(QDir(Path() + "/inside").exists());
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("data")))
                    .entryList({QStringLiteral("history.sqlite.unreadable-*")})
                    .isEmpty());
}

// Permissions: an unreadable file and a folder that cannot be entered are left untouched.
TEST_F(HistoryStoreTest, AFileWithoutPermissionsIsLeftUntouched)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root, where file permissions do not stop reading (the lock case stands in)";
    {
        HistoryStore store(Path());
        store.Open();
        ASSERT_TRUE(store.Record(Play(1, 2).hands[0]));
    }
    const QByteArray before = Digest(Path());
    const QString data = folder.filePath(QStringLiteral("data"));
    const std::pair<const char*, QString> cases[] = {{"file", Path()}, {"folder", data}};
    for (const auto& [what, locked] : cases) {
        SCOPED_TRACE(what);
        const QFile::Permissions permissions = QFile::permissions(locked);
        ASSERT_TRUE(QFile::setPermissions(locked, QFile::Permissions()));
        {
            HistoryStore store(Path(), 200);
            EXPECT_EQ(OpenWithOneNotice(store).kind, StoreNotice::Kind::Unavailable);
            EXPECT_FALSE(store.IsSaving());
            EXPECT_FALSE(store.Record(Play(1, 3).hands[0]));
            EXPECT_TRUE(store.TakeNotices().empty());
        }
        ASSERT_TRUE(QFile::setPermissions(locked, permissions));
        EXPECT_EQ(Digest(Path()), before);
        EXPECT_TRUE(QDir(data).entryList({QStringLiteral("history.sqlite.unreadable-*")}).isEmpty());
    }
}

// A write that fails (the database full) is said once; the hands are kept and written with the
// next one that can be.
TEST_F(HistoryStoreTest, AFailingWriteKeepsTheHandForTheNext)
{
    const Played played = Play(200, 12);
    HistoryStore store(Path());
    store.Open();
    ASSERT_TRUE(store.Record(played.hands[0]));
    QSqlQuery query(QSqlDatabase::database(trainer::HistoryStoreTesting::ConnectionName(store)));
    ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA page_count")) && query.next());
    const int pages = query.value(0).toInt();
    ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
    std::size_t next = 1;
    while (next < played.hands.size() && store.Record(played.hands[next]))
        ++next;  // the last page fills
    ASSERT_LT(next + 3, played.hands.size()) << "the database never filled";
    auto notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::WriteFailed);
    ++next;
    EXPECT_FALSE(store.Record(played.hands[next++]));
    EXPECT_TRUE(store.TakeNotices().empty());                           // said once
    EXPECT_EQ(store.AllTime().hands, static_cast<std::int64_t>(next));  // the kept hands count
    ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA max_page_count = 1000000")));
    EXPECT_TRUE(store.Record(played.hands[next++]));
    for (const StoreNotice& notice : store.TakeNotices())
        ADD_FAILURE() << notice.reason.toStdString();
    HistoryStore reader(Path());
    reader.Open();
    std::vector<HandRecord> expected(played.hands.begin(), played.hands.begin() + static_cast<std::ptrdiff_t>(next));
    EXPECT_EQ(ReadAll(reader), expected);
}

// The review's mistakes from a history of hands with known losses: costliest first (the losses
// compared exactly across divisors, the newest first among equals) or newest first, of one chart
// line (a tier's rule) or of all; right hands never among them.
TEST_F(HistoryStoreTest, TheReviewListsTheMistakesInOrderAndByLine)
{
    const HandRecord played = Play(1, 3).hands[0];
    struct Seeded {
        const char* name;
        std::int64_t second;
        odds::Tier tier;
        const char* rule;
        int line;
        std::int64_t expected, best, divisor;
        bool hinted = false;
    };
    const odds::Tier beginner = odds::Tier::Beginner;
    const Seeded seeded[] = {
        {"right", 5, beginner, "rule A", 2, 4, 4, 1},
        {"a third, oldest of the thirds", 1, beginner, "rule A", 2, 2, 3, 3},
        {"two fifths", 2, beginner, "rule B", 5, 1, 3, 5},
        {"five fifteenths, another tier", 3, odds::Tier::Intermediate, "rule A", 4, 10, 15, 15},
        {"two, the oldest", 0, beginner, "rule B", 6, 0, 2, 1},
        {"a third, as new as the fifteenths but written later", 3, beginner, "rule A", 2, 0, 1, 3},
        {"three fifths, hinted: listed, not counted", 7, beginner, "rule A", 2, 2, 5, 5, true},
    };
    std::vector<HandRecord> hands;
    HistoryStore store(Path());
    store.Open();
    for (const Seeded& row : seeded) {
        HandRecord hand = played;
        hand.timeMs = 1'760'000'000'000 + row.second * 1000;
        hand.tier = row.tier;
        hand.rule = row.rule;
        hand.line = row.line;
        hand.expected = row.expected;
        hand.bestExpected = row.best;
        hand.divisor = row.divisor;
        hand.followed = row.expected == row.best;
        hand.hinted = row.hinted;
        ASSERT_TRUE(store.Record(hand)) << row.name;
        hands.push_back(hand);
    }
    // The names of the mistakes listed, read whole or a page at a time.
    const auto listed = [&](const trainer::MistakeFilter& filter, int page) {
        std::vector<std::string> names;
        std::optional<trainer::StoredHand> last;
        for (bool more = true; more;) {
            trainer::HandCursor cursor = store.Mistakes(filter, last ? &*last : nullptr, page);
            trainer::StoredHand stored;
            int read = 0;
            while (cursor.Next(&stored)) {
                const auto found = std::find(hands.begin(), hands.end(), stored.hand);
                names.push_back(found == hands.end() ? "(not seeded)" : seeded[found - hands.begin()].name);
                EXPECT_EQ(stored.id, found - hands.begin() + 1) << "the row's key";
                last = stored;
                ++read;
            }
            EXPECT_TRUE(cursor.Error().isEmpty()) << cursor.Error().toStdString();
            more = page > 0 && read == page;
        }
        return names;
    };
    using Order = trainer::MistakeFilter::Order;
    const auto line = [](odds::Tier tier, const char* rule) {
        return std::optional(std::pair(tier, std::string(rule)));
    };
    const std::pair<trainer::MistakeFilter, std::vector<std::string>> cases[] = {
        {{Order::Costliest, std::nullopt},
         {seeded[4].name, seeded[6].name, seeded[2].name, seeded[5].name, seeded[3].name, seeded[1].name}},
        {{Order::Newest, std::nullopt},
         {seeded[6].name, seeded[5].name, seeded[3].name, seeded[2].name, seeded[1].name, seeded[4].name}},
        {{Order::Costliest, line(beginner, "rule A")}, {seeded[6].name, seeded[5].name, seeded[1].name}},
        {{Order::Newest, line(beginner, "rule B")}, {seeded[2].name, seeded[4].name}},
        {{Order::Costliest, line(odds::Tier::Intermediate, "rule A")}, {seeded[3].name}},
        {{Order::Newest, line(odds::Tier::Expert, "rule A")}, {}},
        {{Order::Costliest, line(beginner, "rule A'); DROP TABLE hands; --")}, {}},
    };
    for (const auto& [filter, expected] : cases) {
        SCOPED_TRACE(filter.line ? filter.line->second : std::string("every line"));
        EXPECT_EQ(listed(filter, -1), expected);
        for (const int page : {1, 2, 5})
            EXPECT_EQ(listed(filter, page), expected) << "pages of " << page;
    }
    // The lines with mistakes, by tier and place, each at the place it was last missed at; a
    // hinted hand is no mistake in their counts, as in the statistics.
    const std::vector<trainer::MistakeLine> lines = {
        {beginner, "rule A", 2, 2}, {beginner, "rule B", 6, 2}, {odds::Tier::Intermediate, "rule A", 4, 1}};
    EXPECT_EQ(store.MistakeLines(trainer::ThisTableName()), lines);
    // The filter's text was a value, nothing more: every hand is still there.
    std::vector<HandRecord> oldestFirst = hands;
    std::stable_sort(oldestFirst.begin(), oldestFirst.end(),
                     [](const auto& a, const auto& b) { return a.timeMs < b.timeMs; });
    EXPECT_EQ(ReadAll(store), oldestFirst);
}

// The review's queries read the mistakes' own indexes, never every hand: the first page of each
// order comes straight off an index, and the line filter's counts from one by line.
// An earlier history gets the indexes when it is opened, with no change of schema version.
TEST_F(HistoryStoreTest, TheReviewReadsTheMistakesIndexesNotEveryHand)
{
    {
        const auto previousStore = trainer::HistoryStoreTesting::AtSchemaVersion(Path(), HistoryStore::SchemaVersion - 1);
        HistoryStore& previous = *previousStore;
        previous.Open();
        ASSERT_TRUE(previous.IsSaving());
        for (const HandRecord& hand : Play(30, 26).hands)
            ASSERT_TRUE(previous.Record(hand));
    }
    HistoryStore store(Path());
    store.Open();
    ASSERT_TRUE(store.IsSaving());
    const auto plan = [&](const QString& sql) {
        QSqlQuery query(QSqlDatabase::database(trainer::HistoryStoreTesting::ConnectionName(store)));
        EXPECT_TRUE(query.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql)) << query.lastError().text().toStdString();
        for (qsizetype k = 0; k < sql.count(QLatin1Char('?')); ++k)
            query.addBindValue(1);
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
        QStringList steps;
        while (query.next())
            steps.append(query.value(3).toString());
        return steps.join(QStringLiteral("; ")).toStdString();
    };
    using Order = trainer::MistakeFilter::Order;
    const std::optional<std::pair<odds::Tier, std::string>> line = std::pair(odds::Tier::Beginner, std::string("pair"));
    for (const Order order : {Order::Costliest, Order::Newest})
        for (const bool oneLine : {false, true})
            for (const bool after : {false, true}) {
                const std::string steps = plan(trainer::HistoryQueries::MistakesSql({order, oneLine ? line : std::nullopt}, after, 100));
                SCOPED_TRACE(steps);
                EXPECT_NE(steps.find("USING INDEX mistakes_"), std::string::npos);
                if (!oneLine && !after) {
                    EXPECT_EQ(steps.find("TEMP B-TREE"), std::string::npos) << "the first page needs no sort";
                }
            }
    EXPECT_NE(plan(trainer::HistoryQueries::MistakeLinesSql()).find("INDEX mistakes_by_line"), std::string::npos)
        << plan(trainer::HistoryQueries::MistakeLinesSql());
}

// The review reads a page at a time and holds no query between pages: this trainer and another
// go on recording meanwhile, and the pages join up to the list as it was, each mistake once.
TEST_F(HistoryStoreTest, TheReviewReadsByPagesWhileTwoTrainersRecord)
{
    const Played played = Play(300, 21);
    HistoryStore store(Path());
    store.Open();
    for (std::size_t k = 0; k < 150; ++k)
        ASSERT_TRUE(store.Record(played.hands[k]));
    HistoryStore other(Path(), 200);
    other.Open();
    std::size_t next = 150;
    for (const auto order : {trainer::MistakeFilter::Order::Costliest, trainer::MistakeFilter::Order::Newest}) {
        const trainer::MistakeFilter filter{order, std::nullopt};
        std::vector<std::int64_t> before;
        trainer::HandCursor whole = store.Mistakes(filter);
        trainer::StoredHand stored;
        while (whole.Next(&stored))
            before.push_back(stored.id);
        ASSERT_GT(before.size(), 40u);
        std::vector<std::int64_t> paged;
        std::optional<trainer::StoredHand> last;
        for (int read = 7; read == 7;) {
            trainer::HandCursor page = store.Mistakes(filter, last ? &*last : nullptr, 7);
            for (read = 0; page.Next(&stored); ++read) {
                paged.push_back(stored.id);
                last = stored;
            }
            EXPECT_TRUE(page.Error().isEmpty()) << page.Error().toStdString();
            ASSERT_LT(next + 1, played.hands.size());
            ASSERT_TRUE(store.Record(played.hands[next++]));
            ASSERT_TRUE(other.Record(played.hands[next++]));
        }
        // Hands recorded meanwhile may come in where they belong; what was there comes once each.
        std::vector<std::int64_t> old;
        std::copy_if(paged.begin(), paged.end(), std::back_inserter(old),
                     [&](std::int64_t id) { return std::find(before.begin(), before.end(), id) != before.end(); });
        EXPECT_EQ(old, before);
        EXPECT_EQ(std::set<std::int64_t>(paged.begin(), paged.end()).size(), paged.size());
    }
    for (HistoryStore* trainer : {&store, &other})
        for (const StoreNotice& notice : trainer->TakeNotices())
            ADD_FAILURE() << notice.reason.toStdString();
    HistoryStore reader(Path());
    reader.Open();
    EXPECT_EQ(reader.AllTime().hands, static_cast<std::int64_t>(next));
}

// A replay is recorded and exported as one, and counts as a hand played.
TEST_F(HistoryStoreTest, AReplayIsRecordedAndExportedAsOne)
{
    const Played played = Play(3, 41);
    trainer::Session session(5, Charts()[0].chart, Charts()[0].tier);
    session.Replay(played.hands[1]);
    ASSERT_TRUE(session.Draw());
    HistoryStore store(Path());
    store.Open();
    ASSERT_TRUE(store.Record(played.hands[0]));
    ASSERT_TRUE(store.Record(session.LastRecord()));
    EXPECT_EQ(store.AllTime().hands, 2);
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    QString error;
    ASSERT_TRUE(trainer::ExportHistory(store, buffer, &error)) << error.toStdString();
    const std::vector<QList<QByteArray>> records = ParseCsv(buffer.data());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2][1], "replay");
    EXPECT_EQ(records[2][5], trainer::HistoryCsvRow(played.hands[1]).split(',')[5]);  // the same five cards
    EXPECT_EQ(records[2][3].toULongLong(), played.hands[1].seed);
    EXPECT_EQ(records[2][4].toLongLong(), played.hands[1].deal);
    HistoryStore again(Path());
    again.Open();
    EXPECT_EQ(ReadAll(again).back().mode, trainer::Mode::Replay);
}

// Two trainers at once, 500 hands each: 1,000 rows and 1,000 hands counted.
// A trainer left open while another records takes the other's hands in with its next write: its
// all-time figures are the whole history's, not its own hands added to what it read at the start.
// Its questions of the history (the review, the drills) see them at once.
TEST_F(HistoryStoreTest, TheOpenStoreTakesInTheHandsAnotherTrainerWroteMeanwhile)
{
    const Played played = Play(12, 33);
    const auto statisticsOf = [&](std::size_t count) {
        Statistics statistics;
        for (std::size_t k = 0; k < count; ++k)
            statistics.Record(played.hands[k]);
        return statistics;
    };
    const auto linesOf = [](const HistoryStore& store) {
        std::map<std::string, std::tuple<int, int, int>> lines;
        for (const odds::Tier tier : trainer::Tiers)
            for (const auto& [rule, seen] : store.LineHistories(trainer::ThisTableName(), tier))
                lines[std::string(odds::TierName(tier)) + ": " + rule] = {seen.decided, seen.missed, seen.rightInARow};
        return lines;
    };
    HistoryStore store(Path());
    store.Open();
    for (std::size_t k = 0; k < 3; ++k)
        ASSERT_TRUE(store.Record(played.hands[k]));
    HistoryStore other(Path());
    other.Open();
    EXPECT_EQ(other.AllTime(), statisticsOf(3));
    for (std::size_t k = 3; k < 9; ++k)
        ASSERT_TRUE(other.Record(played.hands[k]));
    EXPECT_EQ(other.AllTime(), statisticsOf(9));
    EXPECT_EQ(linesOf(store), linesOf(other));
    EXPECT_EQ(store.MistakeLines(trainer::ThisTableName()), other.MistakeLines(trainer::ThisTableName()));
    ASSERT_TRUE(store.Record(played.hands[9]));
    EXPECT_EQ(store.AllTime(), statisticsOf(10)) << "the other trainer's six hands are counted";
    ASSERT_TRUE(other.Record(played.hands[10]));
    EXPECT_EQ(other.AllTime(), statisticsOf(11));
}

TEST_F(HistoryStoreTest, TwoProcessesRecordEveryHand)
{
    QProcess first, second;
    const QString helper = QStringLiteral(TRAINER_RECORD_HANDS);
    first.start(helper, {Path(), QStringLiteral("500"), QStringLiteral("1")});
    second.start(helper, {Path(), QStringLiteral("500"), QStringLiteral("2")});
    for (QProcess* process : {&first, &second}) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    HistoryStore store(Path());
    store.Open();
    EXPECT_EQ(ReadAll(store).size(), 1000u);
    EXPECT_EQ(store.AllTime().hands, 1000);
    std::int64_t decided = 0;
    for (const auto& [tier, rules] : store.AllTime().lines)
        for (const auto& [rule, count] : rules)
            decided += count.decided;
    EXPECT_EQ(decided, 1000);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);  // Qt SQL loads its driver through the application
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
