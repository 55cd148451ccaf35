#include "StatisticsJson.h"

#include "Combinatorics.h"
#include "HandRecord.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace trainer {

namespace {

constexpr int FormatVersion = 1;

// A whole non-negative count stored as a JSON number (exact up to 2^53).
std::optional<std::int64_t> Count(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!(d >= 0) || d > 9007199254740992.0 || std::floor(d) != d)
        return std::nullopt;
    return static_cast<std::int64_t>(d);
}

}  // namespace

QByteArray StatisticsToJson(const Statistics& s)
{
    QJsonObject lines;
    for (const auto& [tier, rules] : s.lines) {
        QJsonObject tierObject;
        for (const auto& [rule, count] : rules)
            tierObject.insert(QString::fromStdString(rule), QJsonObject{{"decided", static_cast<double>(count.decided)},
                                                                        {"missed", static_cast<double>(count.missed)}});
        lines.insert(QString::fromStdString(tier), tierObject);
    }
    const QJsonObject root{{"version", FormatVersion},
                           {"hands", static_cast<double>(s.hands)},
                           {"mistakes", static_cast<double>(s.mistakes)},
                           {"given", s.Given()},
                           // The file kept the points staked too, always one a hand.
                           {"staked", static_cast<double>(s.hands)},
                           {"paid", static_cast<double>(s.paid)},
                           {"lines", lines}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<Statistics> StatisticsFromJson(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    if (root.value("version").toInt(-1) != FormatVersion)
        return std::nullopt;
    Statistics s;
    const auto hands = Count(root.value("hands"));
    const auto mistakes = Count(root.value("mistakes"));
    const auto staked = Count(root.value("staked"));
    const auto paid = Count(root.value("paid"));
    const QJsonValue given = root.value("given");
    if (!hands || !mistakes || !staked || !paid || !given.isDouble() || !root.value("lines").isObject())
        return std::nullopt;
    s.hands = *hands;
    s.mistakes = *mistakes;
    s.paid = *paid;
    const double givenValue = given.toDouble();
    // The bound keeps the scaled sum inside 64 bits.
    if (s.mistakes > s.hands || *staked != s.hands || !(givenValue >= 0) || givenValue > 1e9)
        return std::nullopt;
    s.givenScaled = (std::llround(givenValue * static_cast<double>(LossScale)));
    const QJsonObject lines = root.value("lines").toObject();
    for (auto tier = lines.begin(); tier != lines.end(); ++tier) {
        if (!tier.value().isObject())
            return std::nullopt;
        const QJsonObject rules = tier.value().toObject();
        for (auto rule = rules.begin(); rule != rules.end(); ++rule) {
            const QJsonObject counts = rule.value().toObject();
            const auto decided = Count(counts.value("decided"));
            const auto missed = Count(counts.value("missed"));
            if (!rule.value().isObject() || !decided || !missed || *missed > *decided)
                return std::nullopt;
            s.lines[tier.key().toStdString()][rule.key().toStdString()] = {*decided, *missed};
        }
    }
    return s;
}

}  // namespace trainer
