#pragma once
// Recording the hands as they are drawn: the history opened once, each hand written at its draw,
// the hands a write could not take tried again every second while they wait, and what the store
// has to say passed on. The window says it and shows the figures; this keeps the store in step.

#include "HistoryStore.h"

#include <QObject>
#include <QTimer>

namespace trainer {

class HandRecorder : public QObject {
    Q_OBJECT
public:
    // busyTimeoutMs: how long a write waits for another trainer's.
    HandRecorder(const QString& historyPath, int busyTimeoutMs, QObject* parent = nullptr);
    // What still waits is written if the history takes it now (a signal that ends the program,
    // the end of main: no close event).
    ~HandRecorder() override;

    HistoryStore& Store() noexcept { return store_; }
    const HistoryStore& Store() const noexcept { return store_; }

    // Opens the history, once: true when it opened now (its notices are the store's to take).
    bool Open();
    // Writes the hand, before its feedback is painted.
    void Record(const HandRecord& hand);
    // Writes the hands kept in memory now.
    void Flush();
    // Passes on the store's notices, starts or stops the retry and says the figures changed.
    void Settle();

signals:
    void Notice(const trainer::StoreNotice& notice);
    // After a write, or a write tried: the all-time figures may have changed.
    void Changed();

private:
    HistoryStore store_;
    bool open_ = false;
    QTimer retryTimer_;  // runs while hands wait in memory for the history
};

}  // namespace trainer
