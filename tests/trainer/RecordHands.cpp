// Plays and records N hands headless into a history, as a trainer would: the two-process test
// runs two of these at once. Usage: trainer_record_hands <history> <hands> <seed>
#include "HistoryStore.h"
#include "Session.h"
#include "TierCharts.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::fputs("usage: trainer_record_hands <history> <hands> <seed>\n", stderr);
        return 2;
    }
    const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
    trainer::HistoryStore store(QString::fromLocal8Bit(argv[1]), 30000);
    store.Open();
    if (!store.IsSaving()) {
        std::fputs("the history cannot be opened\n", stderr);
        return 1;
    }
    const int hands = std::atoi(argv[2]);
    trainer::Session session(static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)), charts.front().chart,
                             charts.front().tier);
    for (int hand = 0; hand < hands; ++hand) {
        session.SetHeld(static_cast<unsigned>(hand) & 31u);
        session.Draw();
        if (!store.Record(session.LastRecord())) {
            std::fprintf(stderr, "hand %d was not written\n", hand + 1);
            return 1;
        }
        session.Deal();
    }
    return 0;
}
