#include "TFont.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>

QFont TFont::ToQFont() const
{
    QFont font;
    QStringList families{Name};
    for (const QString& fallback : {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")}) {
        if (!families.contains(fallback))
            families.append(fallback);
    }
    font.setFamilies(families);
    // A positive height counts the internal leading too; the faces we use have none worth
    // telling apart at these sizes, so both signs give the pixel size.
    font.setPixelSize(std::max(1, std::abs(Height)));
    font.setBold((Style & fsBold) != 0);
    font.setItalic((Style & fsItalic) != 0);
    return font;
}
