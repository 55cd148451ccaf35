#include "TierCharts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <stdexcept>

namespace trainer {

namespace {

std::optional<double> Finite(const QJsonValue& value)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

QByteArray Resource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the program carries no " + path.toStdString());
    return file.readAll();
}

}  // namespace

std::optional<ChartSummary> ParseChartSummary(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    const auto ret = Finite(root.value("return"));
    const auto optimal = Finite(root.value("optimal_return"));
    const auto loss = Finite(root.value("loss"));
    if (!ret || !optimal || !loss || !root.value("lines").isArray())
        return std::nullopt;
    ChartSummary figures{*ret, *optimal, *loss, {}};
    for (const QJsonValue& entry : root.value("lines").toArray()) {
        const QJsonObject line = entry.toObject();
        const auto cost = Finite(line.value("cost"));
        if (!line.value("rule").isString() || !line.value("line").isDouble() || !cost)
            return std::nullopt;
        figures.lines.append({line.value("line").toInt(), line.value("rule").toString(),
                              static_cast<qint64>(line.value("decides").toDouble()),
                              static_cast<qint64>(line.value("mistakes").toDouble()), *cost,
                              Finite(line.value("least_miss")).value_or(0.0)});
    }
    return figures;
}

std::vector<TierChart> LoadTierCharts()
{
    std::vector<TierChart> charts;
    for (const odds::Tier tier : Tiers) {
        const QString name = QString::fromLatin1(odds::TierName(tier));
        const QString base = QStringLiteral(":/charts/") + name;
        const QString text = QString::fromUtf8(Resource(base + QStringLiteral(".chart")));
        const std::string fileName = name.toStdString() + ".chart";
        const auto figures = ParseChartSummary(Resource(base + QStringLiteral(".json")));
        if (!figures)
            throw std::runtime_error("the figures of " + fileName + " cannot be read");
        charts.push_back(TierChart{tier, name,
                                   odds::ParseChart(text.toStdString(), fileName, odds::PayRules{}, tier), *figures});
    }
    return charts;
}

const TierChart& ChartOf(const std::vector<TierChart>& charts, odds::Tier tier)
{
    return charts.at(static_cast<std::size_t>(tier));  // in the order of odds::Tier
}

}  // namespace trainer
