/*
 * Converts stored colour numbers for Qt, reading the palette afresh on each call, so results can
 * change with it.
 */
#include "Colors.h"

#include <QGuiApplication>
#include <QPalette>

QColor ToQColor(TColor color)
{
    // All eight high bits must be set: 0x80000008 fails this test and becomes plain RGB (8, 0, 0).
    if ((color & clSystemColor) == clSystemColor) {
        const QPalette palette = QGuiApplication::palette();
        switch (color) {
        case clWindowText:
            return palette.color(QPalette::WindowText);
        case clBtnShadow:
            return palette.color(QPalette::Dark);
        case clBtnHighlight:
            return palette.color(QPalette::Light);
        case clBtnFace:
        default:
            return palette.color(QPalette::Button);
        }
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}
