#pragma once
// Where a dock goes the first time it opens, and the window's own place on a small screen.

#include <QRect>

class QDockWidget;
class QMainWindow;
class QWidget;

namespace trainer {

// Beside the table, the window growing by the dock's width, where the screen has room for both;
// else a window of its own over the table's right column (`column`, on screen: below the menu
// bar, right of the cards), floatingWidth wide where the screen has that room right of the cards,
// so that the cards, their feedback and the menu bar stay in view. The player can move it, or
// dock it where a larger screen has room.
void PlaceDock(QMainWindow& window, QDockWidget* dock, int floatingWidth, const QRect& column);

// When the player docks the dock (a double click on its title), the window grows by its width
// (wanted at most the screen's) where the screen has room, as when it opens beside the table:
// docked, it would otherwise take its room from the table.
void GrowWhenDocked(QMainWindow& window, QDockWidget* dock, int wanted);

// A dock that opens as a window of its own: beside the window's frame where the screen has room
// for `wanted` there (as high as the window at most), else over the right column as above.
void PlaceFloating(QMainWindow& window, QDockWidget* dock, QSize wanted, const QRect& column);

// At its first showing the window, frame included, is made to fit its screen (smaller and moved
// in) as soon as the frame is known: a window manager tells it only once it has framed the
// window, and a window sized for the whole screen would stand out of it by the frame. Where no
// frame ever comes (no window manager) the window is kept within its screen all along.
void FitOnScreenAtFirstShowing(QWidget& window);

}  // namespace trainer
