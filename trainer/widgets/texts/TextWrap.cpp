#include "TextWrap.h"

#include <QFontMetricsF>

namespace trainer {

namespace {

QString TrimEnd(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// Pieces that end where a line may break: after a comma and its space, or after the Japanese
// comma (clauses); after a space (words).
QStringList Pieces(const QString& text, bool clauses)
{
    QStringList pieces;
    QString piece;
    for (qsizetype i = 0; i < text.size(); ++i) {
        piece += text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        const bool end = clauses ? (text[i] == QChar(0x3001) ||
                                    (text[i] == QLatin1Char(' ') && i > 0 && text[i - 1] == QLatin1Char(',')))
                                 : text[i] == QLatin1Char(' ') && next != QLatin1Char(' ');
        if (end) {
            pieces.append(piece);
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        pieces.append(piece);
    return pieces;
}

}  // namespace

QStringList WrapText(const QString& text, const QFontMetricsF& metrics, qreal width)
{
    QStringList lines;
    QString line;
    const auto fits = [&](const QString& candidate) { return metrics.horizontalAdvance(TrimEnd(candidate)) <= width; };
    const auto flush = [&] {
        if (!line.isEmpty())
            lines.append(TrimEnd(line));
        line.clear();
    };
    for (const QString& clause : Pieces(text, true)) {
        if (fits(line + clause)) {
            line += clause;
            continue;
        }
        // A clause that fits a line of its own begins one; a longer one goes on word by word.
        if (fits(clause)) {
            flush();
            line = clause;
            continue;
        }
        for (const QString& word : Pieces(clause, false)) {
            if (!line.isEmpty() && !fits(line + word))
                flush();
            line += word;
        }
    }
    flush();
    return lines;
}


}  // namespace trainer
