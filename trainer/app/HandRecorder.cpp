#include "HandRecorder.h"

namespace trainer {

namespace {

constexpr int RetryIntervalMs = 1000;

}  // namespace

HandRecorder::HandRecorder(const QString& historyPath, int busyTimeoutMs, QObject* parent)
    : QObject(parent), store_(historyPath, busyTimeoutMs)
{
    retryTimer_.setInterval(RetryIntervalMs);
    connect(&retryTimer_, &QTimer::timeout, this, &HandRecorder::Flush);
}

HandRecorder::~HandRecorder()
{
    if (!store_.Pending().empty())
        store_.Flush();
}

bool HandRecorder::Open()
{
    if (open_)
        return false;
    open_ = true;
    store_.Open();
    return true;
}

void HandRecorder::Record(const HandRecord& hand)
{
    Open();
    store_.Record(hand);
    Settle();
}

void HandRecorder::Flush()
{
    Open();
    store_.Flush();
    Settle();
}

void HandRecorder::Settle()
{
    // Notices after start-up (a failing write) are passed on as they come, once each.
    for (const StoreNotice& notice : store_.TakeNotices())
        emit Notice(notice);
    // Tried again while hands wait or the history waits to open, and only then.
    const bool waiting = !store_.Pending().empty() || !store_.IsSaving();
    if (waiting && store_.MayWriteLater()) {
        if (!retryTimer_.isActive())
            retryTimer_.start();
    } else {
        retryTimer_.stop();
    }
    emit Changed();
}

}  // namespace trainer
