#pragma once
// A chart line's rule in the interface's language. In English it is the chart language itself, as
// odds::FormatRule writes it; a translation gets the rule built from its parts (kind, ranks,
// suitedness, qualifiers), so that every chart the generator can make reads translated, while
// chart files stay in the chart language.

#include "Chart.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace trainer {

class RuleText {
    Q_DECLARE_TR_FUNCTIONS(trainer::RuleText)
public:
    // minPair: the chart's lowest paying pair (which ranks are high).
    static QString Text(const odds::Rule& rule, int minPair);

private:
    static QString Body(const odds::Rule& rule, int minPair);
    static QString MadeHandName(odds::MadeHand hand);
    static QString Qualifiers(const odds::Rule& rule);
    // "A, K or Q": choices, the last after "or".
    static QString Choices(const QStringList& choices);
};

}  // namespace trainer
