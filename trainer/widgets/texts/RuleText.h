#pragma once
// A chart line's rule in the interface's language. In English it is the chart language itself, as
// odds::FormatRule writes it; a translation gets the rule built from its parts (kind, ranks,
// suitedness, qualifiers, wild cards), so that every chart the generator can make reads translated,
// while chart files stay in the chart language.

#include "Chart.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace trainer {

class RuleText {
    Q_DECLARE_TR_FUNCTIONS(trainer::RuleText)
public:
    // game: which ranks are high, the wild cards, and the paying hands its made-hand rules name.
    static QString Text(const odds::Rule& rule, const odds::ChartGame& game);
    // The short form, whose made hands are the nine of this table. minPair: its lowest paying pair.
    static QString Text(const odds::Rule& rule, int minPair);

private:
    static QString Body(const odds::Rule& rule, const odds::ChartGame& game);
    static QString MadeHandName(odds::MadeHand hand);
    static QString PairText(const odds::Rule& rule, int minPair);
    static QString RanksText(const odds::Rule& rule);
    static QString Qualifiers(const odds::Rule& rule, const odds::ChartGame& game);
    // "2 deuces", "the joker": count wild cards of the game's kind.
    static QString WildText(const odds::ChartGame& game, int count);
    // "A, K or Q": choices, the last after "or".
    static QString Choices(const QStringList& choices);
};

}  // namespace trainer
