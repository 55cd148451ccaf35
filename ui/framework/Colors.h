#pragma once
// Colour numbers as the framework stores them (red in the low byte, then green, then blue) and the
// system colours, which carry a marker in the high byte and stand for whatever the desktop uses.

#include "TableDisplay.h"

#include <QColor>

constexpr TColor clSystemColor = 0xFF000000;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clBtnHighlight = clSystemColor | 20;

// The colour on screen: a system colour from the application's palette, any other number as RGB.
QColor ToQColor(TColor color);
