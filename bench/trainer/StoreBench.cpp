// The hand history's costs: start-up (opening the store and reading the all-time statistics) with
// 100,000 hands against an empty history (goal: within 50 ms of it), the database's size with
// 100,000 hands (goal: under 30 MB, the counter db_MB), recording one hand (goal: 5 ms), and the
// review's first screen of mistakes from 100,000 hands in each order, of all lines and of one.
#include "HandColumns.h"
#include "HistoryStore.h"
#include "HistoryStoreTesting.h"
#include "Session.h"
#include "TierCharts.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>

namespace {

constexpr int Hands = 100'000;

std::vector<trainer::HandRecord> PlayHands(int count)
{
    static const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
    trainer::Session session(2026, charts[1].chart, charts[1].tier);
    std::vector<trainer::HandRecord> hands;
    for (int hand = 0; hand < count; ++hand) {
        session.SetHeld(hand % 3 ? session.Ranking().front().hold : static_cast<unsigned>(hand) & 31u);
        session.Draw();
        hands.push_back(session.LastRecord());
        session.Deal();
    }
    return hands;
}

// A history of `count` hands: a thousand recorded as a trainer records them, the rest copies of
// those made in SQL (the triggers count them all), then checkpointed as a closed trainer leaves it.
QString MakeHistory(const QTemporaryDir& folder, int count)
{
    const QString path = folder.filePath(QStringLiteral("history-%1.sqlite").arg(count));
    trainer::HistoryStore store(path);
    store.Open();
    const int recorded = std::min(count, 1000);
    for (const trainer::HandRecord& hand : PlayHands(recorded))
        store.Record(hand);
    QSqlQuery query(QSqlDatabase::database(trainer::HistoryStoreTesting::ConnectionName(store)));
    query.exec(QStringLiteral("BEGIN"));
    const QString columns = trainer::HandColumns::SelectList();
    for (int made = recorded; made < count; made += recorded) {
        query.prepare(QStringLiteral("INSERT INTO hands (%1) SELECT %1 FROM hands WHERE id <= ?").arg(columns));
        query.addBindValue(std::min(recorded, count - made));
        query.exec();
    }
    query.exec(QStringLiteral("COMMIT"));
    query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return path;
}

void OpenAndLoad(benchmark::State& state, int count)
{
    QTemporaryDir folder;
    const QString path = MakeHistory(folder, count);
    for (auto _ : state) {
        trainer::HistoryStore store(path);
        store.Open();
        benchmark::DoNotOptimize(store.AllTime());
        if (store.AllTime().hands != count)
            state.SkipWithError("the history does not hold every hand");
    }
    const double bytes = static_cast<double>(QFileInfo(path).size() + QFileInfo(path + "-wal").size());
    state.counters["db_MB"] = bytes / (1024.0 * 1024.0);
    state.counters["hands"] = count;
}

void BM_StartUpEmptyHistory(benchmark::State& state)
{
    OpenAndLoad(state, 0);
}
BENCHMARK(BM_StartUpEmptyHistory)->Unit(benchmark::kMillisecond);

void BM_StartUp100000Hands(benchmark::State& state)
{
    OpenAndLoad(state, Hands);
}
BENCHMARK(BM_StartUp100000Hands)->Unit(benchmark::kMillisecond);

// One hand into a history of 100,000, committed (and synced) as the trainer does after a draw.
void BM_RecordOneHand(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = MakeHistory(folder, Hands);
    trainer::HistoryStore store(path);
    store.Open();
    const std::vector<trainer::HandRecord> hands = PlayHands(64);
    std::size_t next = 0;
    for (auto _ : state) {
        if (!store.Record(hands[next++ % hands.size()]))
            state.SkipWithError("a hand was not written");
    }
}
BENCHMARK(BM_RecordOneHand)->Unit(benchmark::kMillisecond);

// What the review reads when it opens or its choices change: its first page, a hundred mistakes
// (the model's first batch) out of the history's 100,000 hands.
void ReviewFirstPage(benchmark::State& state, trainer::MistakeFilter::Order order, bool oneLine)
{
    QTemporaryDir folder;
    const QString path = MakeHistory(folder, Hands);
    trainer::HistoryStore store(path);
    store.Open();
    trainer::MistakeFilter filter{order, std::nullopt};
    const std::vector<trainer::MistakeLine> lines = store.MistakeLines(trainer::ThisTableName());
    if (oneLine && !lines.empty()) {
        const auto most = std::max_element(lines.begin(), lines.end(),
                                           [](const auto& a, const auto& b) { return a.mistakes < b.mistakes; });
        filter.line = std::pair(most->tier, most->rule);
        state.counters["line_mistakes"] = static_cast<double>(most->mistakes);
    }
    for (auto _ : state) {
        trainer::HandCursor cursor = store.Mistakes(filter, nullptr, 100);
        trainer::StoredHand hand;
        int read = 0;
        while (cursor.Next(&hand))
            ++read;
        if (read < 100)
            state.SkipWithError("fewer than a hundred mistakes were read");
    }
}

void BM_ReviewCostliestFirst(benchmark::State& state)
{
    ReviewFirstPage(state, trainer::MistakeFilter::Order::Costliest, false);
}
BENCHMARK(BM_ReviewCostliestFirst)->Unit(benchmark::kMillisecond);

void BM_ReviewNewestFirst(benchmark::State& state)
{
    ReviewFirstPage(state, trainer::MistakeFilter::Order::Newest, false);
}
BENCHMARK(BM_ReviewNewestFirst)->Unit(benchmark::kMillisecond);

void BM_ReviewOneLineCostliestFirst(benchmark::State& state)
{
    ReviewFirstPage(state, trainer::MistakeFilter::Order::Costliest, true);
}
BENCHMARK(BM_ReviewOneLineCostliestFirst)->Unit(benchmark::kMillisecond);

// The filter's list: each line with its number of mistakes.
void BM_ReviewLines(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = MakeHistory(folder, Hands);
    trainer::HistoryStore store(path);
    store.Open();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.MistakeLines(trainer::ThisTableName()));
}
BENCHMARK(BM_ReviewLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
