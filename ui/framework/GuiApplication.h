#pragma once
// Qt's application header declares, for its X11 native interface, a global typedef named
// `Display`, which clashes with the table's Display interface. Include this header before
// game/Display.h (every window header that needs Display does so): it reads Qt's application
// headers once with that typedef under another name, and their include guards keep any later
// #include <QApplication> from declaring it again.

#define Display TarvelloQtX11Display
#include <QApplication>
#include <QGuiApplication>
#undef Display
