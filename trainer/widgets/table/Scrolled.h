#pragma once
// A view that may be given less room than it wants (a dock on a small screen) scrolls instead of
// asking for more: its place keeps its size whatever it shows.

class QScrollArea;
class QWidget;

namespace trainer {

// A frameless scroll area holding content, which takes all the room it is given and scrolls
// where that is less than its minimum size; content becomes its child.
QScrollArea* Scrolled(QWidget* content);

}  // namespace trainer
