#include "PlaySettings.h"

#include "TierCharts.h"

#include <QSettings>
#include <QString>

#include <optional>

namespace trainer {

namespace {

const QString TierKey = QStringLiteral("chart/tier");
const QString ModeKey = QStringLiteral("play/mode");
const QString GameKey = QStringLiteral("play/game");

// Earlier versions kept each choice as its place in the menu (0 to 2): an upgrade keeps it.
int MenuPlace(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 0 && value < 3 ? value : 0;
}

}  // namespace

odds::Tier PlaySettings::Tier()
{
    const QString tier = QSettings().value(TierKey).toString();
    return odds::ParseTier(tier.toStdString()).value_or(Tiers[MenuPlace(tier)]);
}

Mode PlaySettings::StartMode()
{
    const Mode modes[] = {Mode::Practice, Mode::Lesson, Mode::Free};
    const QString mode = QSettings().value(ModeKey).toString();
    const std::optional<Mode> named = ParseMode(mode.toStdString());
    return named && *named != Mode::Replay ? *named : modes[MenuPlace(mode)];
}

void PlaySettings::SetTier(odds::Tier tier)
{
    QSettings().setValue(TierKey, QString::fromLatin1(odds::TierName(tier)));
}

void PlaySettings::SetMode(Mode mode)
{
    QSettings().setValue(ModeKey, QString::fromLatin1(ModeName(mode)));
}

QString PlaySettings::Game()
{
    return QSettings().value(GameKey).toString();
}

void PlaySettings::SetGame(const QString& game)
{
    QSettings().setValue(GameKey, game);
}

}  // namespace trainer
