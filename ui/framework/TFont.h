#pragma once
// A control's font as the form describes it: face name, height, colour and style. A negative
// height -h asks for characters h pixels high (internal leading excluded), which is Qt's pixel size.

#include "Colors.h"

#include <QFont>
#include <QString>

enum TFontStyle : unsigned { fsNone = 0, fsBold = 1, fsItalic = 2 };

class TFont {
public:
    QString Name = QStringLiteral("ＭＳ Ｐゴシック");
    int Height = -12;
    TColor Color = clWindowText;
    unsigned Style = fsNone;

    // The Qt font: the named face first, then its usual names on machines without the Japanese
    // one and the free substitute (fontconfig maps neither of the first two by itself).
    QFont ToQFont() const;

    bool operator==(const TFont&) const = default;
};
