#include "HistoryExport.h"

#include "HandOdds.h"
#include "HistoryStore.h"
#include "SaveWhole.h"

#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <functional>

namespace trainer {

namespace {

// RFC 4180: a field with a comma, a quote or a line break is quoted, its quotes doubled.
QByteArray Field(const QByteArray& text)
{
    if (!text.contains(',') && !text.contains('"') && !text.contains('\n') && !text.contains('\r'))
        return text;
    return '"' + QByteArray(text).replace("\"", "\"\"") + '"';
}

QByteArray Cards(const odds::FiveCards& cards)
{
    return QByteArray::fromStdString(CardsText(cards));
}

// numerator / divisor to six places, rounded half up, exactly (no floating point on the way).
QByteArray Decimal(std::int64_t numerator, std::int64_t divisor)
{
    const bool negative = numerator < 0;
    const std::int64_t magnitude = negative ? -numerator : numerator;
    const std::int64_t millionths = (magnitude * 2'000'000 / divisor + 1) / 2;
    return QByteArray(negative ? "-" : "") + QByteArray::number(millionths / 1'000'000) + '.' +
           QByteArray::number(millionths % 1'000'000).rightJustified(6, '0');
}

QByteArray YesNo(bool value)
{
    return value ? "yes" : "no";
}

}  // namespace

QByteArray HistoryCsvHeader()
{
    return "time,mode,tier,seed,deal,dealt,hold,best_hold,expected,best_expected,line,followed,final,payout,hinted,"
           "decide_ms,rule,drawn_hold,game";
}

QByteArray HistoryCsvRow(const HandRecord& hand)
{
    const QByteArray fields[] = {
        QDateTime::fromMSecsSinceEpoch(hand.timeMs, Qt::UTC).toString(Qt::ISODateWithMs).toUtf8(),
        QByteArray(ModeName(hand.mode).data(), static_cast<qsizetype>(ModeName(hand.mode).size())),
        QByteArray(odds::TierName(hand.tier).data(), static_cast<qsizetype>(odds::TierName(hand.tier).size())),
        QByteArray::number(hand.seed),
        QByteArray::number(hand.deal),
        Cards(hand.dealt),
        QByteArray::fromStdString(odds::HoldDigits(hand.hold)),
        QByteArray::fromStdString(odds::HoldDigits(hand.bestHold)),
        Decimal(hand.expected, hand.divisor),
        Decimal(hand.bestExpected, hand.divisor),
        QByteArray::number(hand.line),
        YesNo(hand.followed),
        Cards(hand.final),
        QByteArray::number(hand.payout),
        YesNo(hand.hinted),
        QByteArray::number(hand.decideMs),
        QByteArray::fromStdString(hand.rule),
        QByteArray::fromStdString(odds::HoldDigits(hand.drawnHold)),
        QByteArray::fromStdString(hand.game),
    };
    QByteArray row;
    for (const QByteArray& field : fields) {
        if (!row.isEmpty())
            row += ',';
        row += Field(field);
    }
    return row;
}

namespace {

// The header, then each hand that `hands` gives to its visitor (which returns false to stop): false
// with a reason when `hands` says it could not read them all, or the device cannot be written.
bool WriteCsv(QIODevice& device, const std::function<bool(const std::function<bool(const HandRecord&)>&, QString*)>& hands,
              QString* error)
{
    const auto write = [&](const QByteArray& line) { return device.write(line + "\r\n") == line.size() + 2; };
    if (!write(HistoryCsvHeader())) {
        *error = device.errorString();
        return false;
    }
    bool written = true;
    QString reason;
    const bool read = hands([&](const HandRecord& hand) { return written = write(HistoryCsvRow(hand)); }, &reason);
    if (!read) {
        *error = reason;
        return false;
    }
    if (!written) {
        *error = device.errorString();
        return false;
    }
    return true;
}

}  // namespace

bool ExportHistory(const HistoryStore& store, QIODevice& device, QString* error)
{
    return WriteCsv(
        device, [&](const auto& visit, QString* reason) { return store.ReadHands(visit, reason); }, error);
}

bool ExportHands(const std::vector<HandRecord>& hands, QIODevice& device, QString* error)
{
    return WriteCsv(
        device,
        [&](const auto& visit, QString*) {
            for (const HandRecord& hand : hands)
                if (!visit(hand))
                    break;
            return true;
        },
        error);
}

bool ExportHistoryFile(const QString& historyPath, const QString& fileName, QString* error)
{
    HistoryStore store(historyPath);
    if (!store.OpenToRead(error))
        return false;
    if (fileName == QStringLiteral("-")) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || !ExportHistory(store, out, error))
            return false;
        if (!out.flush() || std::fflush(stdout) != 0 || std::ferror(stdout)) {
            *error = QStringLiteral("standard output cannot be written");
            return false;
        }
        return true;
    }
    const auto write = [&](QIODevice& device, QString* reason) { return ExportHistory(store, device, reason); };
    if (!SaveWhole(fileName, write, error)) {
        *error = QStringLiteral("%1: %2").arg(fileName, *error);
        return false;
    }
    return true;
}

}  // namespace trainer
