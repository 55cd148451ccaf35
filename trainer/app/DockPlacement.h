#pragma once
// Where a dock goes the first time it opens.

class QDockWidget;
class QMainWindow;

namespace trainer {

// Beside the table, the window growing by the dock's width, where the screen has room for both;
// else a window of its own at the right, over the right column (from x = rightColumn in the
// window) or floatingWidth wide where that is wider, so that the cards and their feedback stay in
// view. The player can move it, or dock it where a larger screen has room.
void PlaceDock(QMainWindow& window, QDockWidget* dock, int floatingWidth, int rightColumn);

}  // namespace trainer
