#include "StatisticsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>

namespace trainer {

namespace {

constexpr int FormatVersion = 1;
// Larger than this is no statistics file of ours (a few hundred lines at most).
constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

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
                           {"given", s.given},
                           {"staked", static_cast<double>(s.staked)},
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
    s.staked = *staked;
    s.paid = *paid;
    s.given = given.toDouble();
    if (s.mistakes > s.hands || s.staked != s.hands || !(s.given >= 0) || !std::isfinite(s.given))
        return std::nullopt;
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

QString StatisticsStore::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/statistics.json");
}

StatisticsStore::Loaded StatisticsStore::Load()
{
    Loaded loaded;
    QFile file(path_);
    if (!file.exists())
        return loaded;
    std::optional<Statistics> statistics;
    const QFileInfo info(path_);
    if (info.isFile() && info.size() <= MaxFileSize && file.open(QIODevice::ReadOnly))
        statistics = StatisticsFromJson(file.readAll());
    file.close();
    if (statistics) {
        loaded.statistics = *statistics;
        return loaded;
    }
    loaded.unreadable = true;
    const QString aside = path_ + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (QFile::rename(path_, aside))
        loaded.keptAside = aside;
    else
        blocked_ = true;
    return loaded;
}

bool StatisticsStore::Save(const Statistics& statistics) const
{
    if (blocked_)
        return false;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray json = StatisticsToJson(statistics);
    if (file.write(json) != json.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace trainer
