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
    bool later;  // added after the first schema: a history may lack it
    QVariant (*write)(const HandRecord& hand);
    bool (*read)(const QVariant& value, HandRecord& hand);
};

// In the order of a hand's values; the later columns last.
const Column Columns[] = {
    {"time", false, [](const HandRecord& h) { return QVariant(qint64{h.timeMs}); },
     [](const QVariant& v, HandRecord& h) { return h.timeMs = v.toLongLong(), true; }},
    {"mode", false, [](const HandRecord& h) { return QVariant(Text(ModeName(h.mode))); },
     [](const QVariant& v, HandRecord& h) { return Set(ParseMode(v.toString().toStdString()), h.mode); }},
    {"tier", false, [](const HandRecord& h) { return QVariant(Text(odds::TierName(h.tier))); },
     [](const QVariant& v, HandRecord& h) { return Set(odds::ParseTier(v.toString().toStdString()), h.tier); }},
    {"seed", false, [](const HandRecord& h) { return QVariant(qint64{h.seed}); },
     [](const QVariant& v, HandRecord& h) { return h.seed = static_cast<std::uint32_t>(v.toLongLong()), true; }},
    {"deal", false, [](const HandRecord& h) { return QVariant(qint64{h.deal}); },
     [](const QVariant& v, HandRecord& h) { return h.deal = v.toLongLong(), true; }},
    {"dealt", false, [](const HandRecord& h) { return QVariant(QString::fromStdString(CardsText(h.dealt))); },
     [](const QVariant& v, HandRecord& h) { return Set(ParseCardsText(v.toString().toStdString()), h.dealt); }},
    {"hold", false, [](const HandRecord& h) { return QVariant(h.hold); },
     [](const QVariant& v, HandRecord& h) { return h.hold = v.toUInt(), true; }},
    {"best_hold", false, [](const HandRecord& h) { return QVariant(h.bestHold); },
     [](const QVariant& v, HandRecord& h) { return h.bestHold = v.toUInt(), true; }},
    {"drawn_hold", false, [](const HandRecord& h) { return QVariant(h.drawnHold); },
     [](const QVariant& v, HandRecord& h) { return h.drawnHold = v.toUInt(), true; }},
    {"expected", false, [](const HandRecord& h) { return QVariant(qint64{h.expected}); },
     [](const QVariant& v, HandRecord& h) { return h.expected = v.toLongLong(), true; }},
    {"best_expected", false, [](const HandRecord& h) { return QVariant(qint64{h.bestExpected}); },
     [](const QVariant& v, HandRecord& h) { return h.bestExpected = v.toLongLong(), true; }},
    {"divisor", false, [](const HandRecord& h) { return QVariant(qint64{h.divisor}); },
     [](const QVariant& v, HandRecord& h) { return h.divisor = v.toLongLong(), h.divisor > 0; }},
    {"line", false, [](const HandRecord& h) { return QVariant(h.line); },
     [](const QVariant& v, HandRecord& h) { return h.line = v.toInt(), true; }},
    {"rule", false, [](const HandRecord& h) { return QVariant(QString::fromStdString(h.rule)); },
     [](const QVariant& v, HandRecord& h) { return h.rule = v.toString().toStdString(), true; }},
    {"followed", false, [](const HandRecord& h) { return QVariant(h.followed ? 1 : 0); },
     [](const QVariant& v, HandRecord& h) { return h.followed = v.toInt() != 0, true; }},
    {"final", false, [](const HandRecord& h) { return QVariant(QString::fromStdString(CardsText(h.final))); },
     [](const QVariant& v, HandRecord& h) { return Set(ParseCardsText(v.toString().toStdString()), h.final); }},
    {"payout", false, [](const HandRecord& h) { return QVariant(h.payout); },
     [](const QVariant& v, HandRecord& h) { return h.payout = v.toInt(), true; }},
    {"hinted", false, [](const HandRecord& h) { return QVariant(h.hinted ? 1 : 0); },
     [](const QVariant& v, HandRecord& h) { return h.hinted = v.toInt() != 0, true; }},
    {"decide_ms", false, [](const HandRecord& h) { return QVariant(qint64{h.decideMs}); },
     [](const QVariant& v, HandRecord& h) { return h.decideMs = v.toLongLong(), true; }},
    {"run", true, [](const HandRecord& h) { return QVariant(qint64{h.run}); },
     [](const QVariant& v, HandRecord& h) { return h.run = v.toLongLong(), true; }},
    {"game", true, [](const HandRecord& h) { return QVariant(QString::fromStdString(h.game)); },
     [](const QVariant& v, HandRecord& h) { return h.game = v.toString().toStdString(), !h.game.empty(); }},
};

bool Present(const Column& column, const QStringList& missing)
{
    return !missing.contains(QString::fromLatin1(column.name));
}

// A value as an SQL literal, for a column a history lacks: what a hand made without it says.
QString Literal(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
    return value.toString();
}

}  // namespace

QStringList HandColumns::Later()
{
    QStringList names;
    for (const Column& column : Columns)
        if (column.later)
            names.append(QString::fromLatin1(column.name));
    return names;
}

QStringList HandColumns::Missing(QSqlDatabase db)
{
    QStringList missing = Later();
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("SELECT name FROM pragma_table_info('hands')")))
        while (query.next())
            missing.removeAll(query.value(0).toString());
    return missing;
}

QString HandColumns::SelectList(const QStringList& missing)
{
    const HandRecord made;
    QStringList names;
    for (const Column& column : Columns)
        names.append(Present(column, missing) ? QString::fromLatin1(column.name) : Literal(column.write(made)));
    return names.join(QStringLiteral(", "));
}

QString HandColumns::InsertSql(const QStringList& missing)
{
    QStringList names, places;
    for (const Column& column : Columns)
        if (Present(column, missing)) {
            names.append(QString::fromLatin1(column.name));
            places.append(QStringLiteral("?"));
        }
    return QStringLiteral("INSERT INTO hands (%1) VALUES (%2)")
        .arg(names.join(QStringLiteral(", ")), places.join(QStringLiteral(", ")));
}

void HandColumns::Bind(QSqlQuery& insert, const HandRecord& hand, const QStringList& missing)
{
    // Bound by place, every value anew: a statement run more than once keeps no stale value.
    int place = 0;
    for (const Column& column : Columns)
        if (Present(column, missing))
            insert.bindValue(place++, column.write(hand));
}

bool HandColumns::Read(const QSqlQuery& query, int first, HandRecord* hand)
{
    for (std::size_t k = 0; k < std::size(Columns); ++k)
        if (!Columns[k].read(query.value(first + static_cast<int>(k)), *hand))
            return false;
    return true;
}

}  // namespace trainer
