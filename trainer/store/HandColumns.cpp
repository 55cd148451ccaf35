#include "HandColumns.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <iterator>

namespace trainer {

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <class Value>
bool Set(const std::optional<Value>& value, Value& field)
{
    if (value)
        field = *value;
    return value.has_value();
}

struct Column {
    const char* name;
    QVariant (*write)(const HandRecord& hand);
    bool (*read)(const QVariant& value, HandRecord& hand);
};

// In the order of the history's table; the run, an addition, last.
const Column Columns[] = {
    {"time", [](const HandRecord& h) { return QVariant(qint64{h.timeMs}); },
     [](const QVariant& v, HandRecord& h) { return h.timeMs = v.toLongLong(), true; }},
    {"mode", [](const HandRecord& h) { return QVariant(Text(ModeName(h.mode))); },
     [](const QVariant& v, HandRecord& h) { return Set(ParseMode(v.toString().toStdString()), h.mode); }},
    {"tier", [](const HandRecord& h) { return QVariant(Text(odds::TierName(h.tier))); },
     [](const QVariant& v, HandRecord& h) { return Set(odds::ParseTier(v.toString().toStdString()), h.tier); }},
    {"seed", [](const HandRecord& h) { return QVariant(qint64{h.seed}); },
     [](const QVariant& v, HandRecord& h) { return h.seed = static_cast<std::uint32_t>(v.toLongLong()), true; }},
    {"deal", [](const HandRecord& h) { return QVariant(qint64{h.deal}); },
     [](const QVariant& v, HandRecord& h) { return h.deal = v.toLongLong(), true; }},
    {"dealt", [](const HandRecord& h) { return QVariant(QString::fromStdString(CardsText(h.dealt))); },
     [](const QVariant& v, HandRecord& h) { return Set(ParseCardsText(v.toString().toStdString()), h.dealt); }},
    {"hold", [](const HandRecord& h) { return QVariant(h.hold); },
     [](const QVariant& v, HandRecord& h) { return h.hold = v.toUInt(), true; }},
    {"best_hold", [](const HandRecord& h) { return QVariant(h.bestHold); },
     [](const QVariant& v, HandRecord& h) { return h.bestHold = v.toUInt(), true; }},
    {"drawn_hold", [](const HandRecord& h) { return QVariant(h.drawnHold); },
     [](const QVariant& v, HandRecord& h) { return h.drawnHold = v.toUInt(), true; }},
    {"expected", [](const HandRecord& h) { return QVariant(qint64{h.expected}); },
     [](const QVariant& v, HandRecord& h) { return h.expected = v.toLongLong(), true; }},
    {"best_expected", [](const HandRecord& h) { return QVariant(qint64{h.bestExpected}); },
     [](const QVariant& v, HandRecord& h) { return h.bestExpected = v.toLongLong(), true; }},
    {"divisor", [](const HandRecord& h) { return QVariant(qint64{h.divisor}); },
     [](const QVariant& v, HandRecord& h) { return h.divisor = v.toLongLong(), h.divisor > 0; }},
    {"line", [](const HandRecord& h) { return QVariant(h.line); },
     [](const QVariant& v, HandRecord& h) { return h.line = v.toInt(), true; }},
    {"rule", [](const HandRecord& h) { return QVariant(QString::fromStdString(h.rule)); },
     [](const QVariant& v, HandRecord& h) { return h.rule = v.toString().toStdString(), true; }},
    {"followed", [](const HandRecord& h) { return QVariant(h.followed ? 1 : 0); },
     [](const QVariant& v, HandRecord& h) { return h.followed = v.toInt() != 0, true; }},
    {"final", [](const HandRecord& h) { return QVariant(QString::fromStdString(CardsText(h.final))); },
     [](const QVariant& v, HandRecord& h) { return Set(ParseCardsText(v.toString().toStdString()), h.final); }},
    {"payout", [](const HandRecord& h) { return QVariant(h.payout); },
     [](const QVariant& v, HandRecord& h) { return h.payout = v.toInt(), true; }},
    {"hinted", [](const HandRecord& h) { return QVariant(h.hinted ? 1 : 0); },
     [](const QVariant& v, HandRecord& h) { return h.hinted = v.toInt() != 0, true; }},
    {"decide_ms", [](const HandRecord& h) { return QVariant(qint64{h.decideMs}); },
     [](const QVariant& v, HandRecord& h) { return h.decideMs = v.toLongLong(), true; }},
    {"run", [](const HandRecord& h) { return QVariant(qint64{h.run}); },
     [](const QVariant& v, HandRecord& h) { return h.run = v.toLongLong(), true; }},
};
constexpr std::size_t RunColumn = std::size(Columns) - 1;

std::size_t Count(bool withRun)
{
    return withRun ? std::size(Columns) : RunColumn;
}

}  // namespace

QString HandColumns::SelectList(bool withRun)
{
    QStringList names;
    for (std::size_t k = 0; k < RunColumn; ++k)
        names.append(QString::fromLatin1(Columns[k].name));
    names.append(withRun ? QString::fromLatin1(Columns[RunColumn].name) : QStringLiteral("0"));
    return names.join(QStringLiteral(", "));
}

QString HandColumns::InsertSql(bool withRun)
{
    QStringList names, places;
    for (std::size_t k = 0; k < Count(withRun); ++k) {
        names.append(QString::fromLatin1(Columns[k].name));
        places.append(QStringLiteral("?"));
    }
    return QStringLiteral("INSERT INTO hands (%1) VALUES (%2)")
        .arg(names.join(QStringLiteral(", ")), places.join(QStringLiteral(", ")));
}

void HandColumns::Bind(QSqlQuery& insert, const HandRecord& hand, bool withRun)
{
    // Bound by place, every value anew: a statement run more than once keeps no stale value.
    for (std::size_t k = 0; k < Count(withRun); ++k)
        insert.bindValue(static_cast<int>(k), Columns[k].write(hand));
}

bool HandColumns::Read(const QSqlQuery& query, int first, HandRecord* hand)
{
    for (std::size_t k = 0; k < std::size(Columns); ++k)
        if (!Columns[k].read(query.value(first + static_cast<int>(k)), *hand))
            return false;
    return true;
}

}  // namespace trainer
