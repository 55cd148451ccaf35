#pragma once
// Breaking a rule's text into lines of a width: the chart's printed card and its table on screen
// break the same text the same way.

#include <QString>
#include <QStringList>

class QFontMetricsF;

namespace trainer {

// The text in lines no wider than width, broken after commas first, then between words (the
// spaces), never inside a word: a word wider than the line stands alone.
QStringList WrapText(const QString& text, const QFontMetricsF& metrics, qreal width);

}  // namespace trainer
