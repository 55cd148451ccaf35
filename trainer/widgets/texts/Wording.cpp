#include "Wording.h"

#include "RuleText.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace trainer {

QString Wording::HandName(HandCode code)
{
    switch (code) {
    case HandCode::RoyalFlush:
        return tr("Royal flush");
    case HandCode::StraightFlush:
        return tr("Straight flush");
    case HandCode::FourCard:
        return tr("Four of a kind");
    case HandCode::FullHouse:
        return tr("Full house");
    case HandCode::Flush:
        return tr("Flush");
    case HandCode::Straight:
        return tr("Straight");
    case HandCode::ThreeCard:
        return tr("Three of a kind");
    case HandCode::TwoPair:
        return tr("Two pair");
    case HandCode::OnePair:
        return tr("One pair");
    case HandCode::NoHand:
        break;
    }
    return tr("No hand");
}

QString Wording::ModeTitle(Mode mode)
{
    switch (mode) {
    case Mode::Practice:
        break;
    case Mode::Lesson:
        return tr("Lesson");
    case Mode::Free:
        return tr("Free Play");
    case Mode::Drill:
        return tr("Drill");
    case Mode::Replay:
        return tr("Replay");
    }
    return tr("Practice");
}

QString Wording::TierTitle(odds::Tier tier)
{
    switch (tier) {
    case odds::Tier::Beginner:
        break;
    case odds::Tier::Intermediate:
        return tr("Intermediate");
    case odds::Tier::Expert:
        return tr("Expert");
    }
    return tr("Beginner");
}

QString Wording::HoldText(const odds::FiveCards& hand, unsigned hold)
{
    QStringList kept;
    for (int k = 0; k < 5; ++k)
        if (hold >> k & 1u)
            kept.append(QString::fromStdString(odds::CardName(hand[static_cast<std::size_t>(k)])));
    return kept.isEmpty() ? tr("nothing") : kept.join(QLatin1Char(' '));
}

QString Wording::RuleLine(const odds::Chart& chart, const odds::ChartDecision& decision)
{
    return tr("line %1: %2").arg(decision.rule + 1).arg(RuleText::Text(chart.RuleAt(decision.rule), chart.MinPair()));
}

QString Wording::Number(double value)
{
    return QLocale().toString(value, 'f', 4);
}

}  // namespace trainer
