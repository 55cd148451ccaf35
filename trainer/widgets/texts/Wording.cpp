#include "Wording.h"

#include "RuleText.h"

#include <QComboBox>
#include <QLocale>
#include <QSignalBlocker>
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

namespace {

// The names the presets give their lines and families, for lupdate: each is looked up by its
// English name.
const char* const PresetLineNames[] = {
    QT_TRANSLATE_NOOP("trainer::Wording", "natural royal flush"),
    QT_TRANSLATE_NOOP("trainer::Wording", "four deuces"),
    QT_TRANSLATE_NOOP("trainer::Wording", "wild royal flush"),
    QT_TRANSLATE_NOOP("trainer::Wording", "five of a kind"),
    QT_TRANSLATE_NOOP("trainer::Wording", "royal flush"),
    QT_TRANSLATE_NOOP("trainer::Wording", "straight flush"),
    QT_TRANSLATE_NOOP("trainer::Wording", "four aces with a 2-4 kicker"),
    QT_TRANSLATE_NOOP("trainer::Wording", "four 2s-4s with an A-4 kicker"),
    QT_TRANSLATE_NOOP("trainer::Wording", "four aces"),
    QT_TRANSLATE_NOOP("trainer::Wording", "four 2s-4s"),
    QT_TRANSLATE_NOOP("trainer::Wording", "four 2s-10s"),
    QT_TRANSLATE_NOOP("trainer::Wording", "four 5s-kings"),
    QT_TRANSLATE_NOOP("trainer::Wording", "four jacks-kings"),
    QT_TRANSLATE_NOOP("trainer::Wording", "four of a kind"),
    QT_TRANSLATE_NOOP("trainer::Wording", "full house"),
    QT_TRANSLATE_NOOP("trainer::Wording", "flush"),
    QT_TRANSLATE_NOOP("trainer::Wording", "straight"),
    QT_TRANSLATE_NOOP("trainer::Wording", "three of a kind"),
    QT_TRANSLATE_NOOP("trainer::Wording", "two pair"),
    QT_TRANSLATE_NOOP("trainer::Wording", "jacks or better"),
    QT_TRANSLATE_NOOP("trainer::Wording", "kings or better"),
    QT_TRANSLATE_NOOP("trainer::Wording", "pair"),
};

const char* const PresetFamilies[] = {
    QT_TRANSLATE_NOOP("trainer::Wording", "Tarvello"),
    QT_TRANSLATE_NOOP("trainer::Wording", "Jacks or Better"),
    QT_TRANSLATE_NOOP("trainer::Wording", "Bonus Poker"),
    QT_TRANSLATE_NOOP("trainer::Wording", "Bonus Poker Deluxe"),
    QT_TRANSLATE_NOOP("trainer::Wording", "Double Bonus"),
    QT_TRANSLATE_NOOP("trainer::Wording", "Double Double Bonus"),
    QT_TRANSLATE_NOOP("trainer::Wording", "Triple Double Bonus"),
    QT_TRANSLATE_NOOP("trainer::Wording", "Aces and Faces"),
    QT_TRANSLATE_NOOP("trainer::Wording", "Deuces Wild"),
    QT_TRANSLATE_NOOP("trainer::Wording", "Joker Poker"),
};

// The entry of the list whose text is `text`, translated; the text as it is when none is.
template <std::size_t N>
QString Known(const char* const (&names)[N], const std::string& text)
{
    for (const char* name : names)
        if (text == name)
            return Wording::tr(name);
    return QString::fromStdString(text);
}

}  // namespace

QString Wording::LineName(const odds::Game& game, int line)
{
    if (line == game.Nothing())
        return tr("No hand");
    QString name = LineWords(game, line);
    if (!name.isEmpty())
        name[0] = name[0].toUpper();  // the final hand begins the feedback's sentence
    return name;
}

QString Wording::LineWords(const odds::Game& game, int line)
{
    return Known(PresetLineNames, game.LineName(line));
}

namespace {

// What the presets' titles say besides their family and payouts ("Full Pay Deuces Wild").
const char* const PresetTitleWords[] = {
    QT_TRANSLATE_NOOP("trainer::Wording", "Full Pay"),
    QT_TRANSLATE_NOOP("trainer::Wording", "Not So Ugly"),
    QT_TRANSLATE_NOOP("trainer::Wording", "Illinois"),
    QT_TRANSLATE_NOOP("trainer::Wording", "(Kings or Better)"),
};

// "deuces wild" to "Deuces Wild", "jacks or better" to "Jacks or Better", as titles write them.
QString TitleCased(const std::string& family)
{
    QStringList words = QString::fromStdString(family).split(QLatin1Char(' '));
    for (QString& word : words)
        if (!word.isEmpty() && word != QStringLiteral("or") && word != QStringLiteral("and"))
            word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

}  // namespace

QString Wording::GameTitle(const odds::GameDefinition& definition)
{
    // A preset's title is its family's name with its payouts or variant: each part translated, the
    // rest (a player's own file) as the file gives it.
    QString title = QString::fromStdString(definition.title);
    title.replace(TitleCased(definition.family), FamilyName(definition.family));
    for (const char* words : PresetTitleWords)
        title.replace(QString::fromLatin1(words), tr(words));
    return title;
}

QString Wording::FamilyName(const std::string& family)
{
    return Known(PresetFamilies, TitleCased(family).toStdString());
}

QString Wording::GameCaption()
{
    return tr("Game");
}

QComboBox* Wording::NewGameChoice(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setAccessibleName(GameCaption());
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

void Wording::FillGameChoice(QComboBox& box, const GameChoices& games, const std::string& chosen)
{
    const QSignalBlocker blocker(&box);
    box.clear();
    int at = 0;
    for (const auto& [name, title] : games) {
        if (name == chosen)
            at = box.count();
        box.addItem(title, QString::fromStdString(name));
    }
    box.setCurrentIndex(at);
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
    return tr("line %1: %2").arg(decision.rule + 1).arg(Rule(chart, decision.rule));
}

QString Wording::Rule(const odds::Chart& chart, int rule)
{
    return RuleText::Text(chart.RuleAt(rule), chart.GameOf());
}

QString Wording::Number(double value)
{
    return QLocale().toString(value, 'f', 4);
}

}  // namespace trainer
