// Plays and records N hands headless into a history, as a trainer would: the two-process test
// runs two of these at once, and the screenshots make a history with it.
// Usage: trainer_record_hands <history> <hands> <seed> [<miss every>]
// Without <miss every> the holds run through all 32 in turn (mostly mistakes); with it, the best
// hold is kept but on every <miss every>-th hand, which keeps all five cards.
#include "HistoryStore.h"
#include "Session.h"
#include "TierCharts.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 4 && argc != 5) {
        std::fputs("usage: trainer_record_hands <history> <hands> <seed> [<miss every>]\n", stderr);
        return 2;
    }
    const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
    trainer::HistoryStore store(QString::fromLocal8Bit(argv[1]), 30000);
    store.Open();
    // Another process creating the history at the same moment may hold it when this one opens it:
    // as the trainer does, this one tries again a while.
    for (int tries = 0; !store.IsSaving() && store.MayWriteLater() && tries < 300; ++tries) {
        QThread::msleep(100);
        store.Open();
    }
    if (!store.IsSaving()) {
        std::fputs("the history cannot be opened\n", stderr);
        for (const trainer::StoreNotice& notice : store.TakeNotices())
            std::fprintf(stderr, "%s\n", qPrintable(notice.reason));
        return 1;
    }
    const int hands = std::atoi(argv[2]);
    const int missEvery = argc == 5 ? std::max(std::atoi(argv[4]), 1) : 0;
    trainer::Session session(static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)), charts.front().chart,
                             charts.front().tier);
    for (int hand = 0; hand < hands; ++hand) {
        if (missEvery == 0)
            session.SetHeld(static_cast<unsigned>(hand) & 31u);
        else
            session.SetHeld((hand + 1) % missEvery == 0 ? 31u : session.Ranking().front().hold);
        session.Draw();
        if (!store.Record(session.LastRecord())) {
            std::fprintf(stderr, "hand %d was not written\n", hand + 1);
            return 1;
        }
        session.Deal();
    }
    return 0;
}
