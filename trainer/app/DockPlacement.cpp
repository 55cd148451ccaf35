#include "DockPlacement.h"

#include <QDockWidget>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <utility>

namespace trainer {

namespace {

// Over the right column, never left of it (the cards) nor above it (the menu bar): the column's
// width at least, `width` where the screen has that room.
QRect OverColumn(const QRect& room, const QRect& column, int width)
{
    const int left = std::max(column.left(), room.left());
    const int roomRight = room.right() - left + 1;
    QRect place(left, column.top(), std::clamp(width, std::min(column.width(), roomRight), roomRight),
                column.height());
    return place.intersected(room);
}

// Calls step at each showing, move and resize of the widget from now on until it says it is done.
// step(framed): framed once the frame around the widget is known (a window manager tells it only
// once it has framed the window; without one there is none).
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget& widget, std::function<bool(bool)> step) : QObject(&widget), widget_(widget), step_(std::move(step))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == &widget_ && !stepping_ && widget_.isVisible() &&
            (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)) {
            stepping_ = true;
            const bool done = step_(widget_.frameGeometry() != widget_.geometry());
            stepping_ = false;
            if (done) {
                widget_.removeEventFilter(this);
                deleteLater();
            }
        }
        return false;
    }

private:
    QWidget& widget_;
    std::function<bool(bool)> step_;
    bool stepping_ = false;
};

// A window of its own whose frame stands at place: the frame, where the platform draws one, is
// known at its showing.
void Float(QDockWidget* dock, const QRect& place)
{
    dock->setFloating(true);
    dock->setGeometry(place);
    new FrameWatch(*dock, [dock, place](bool framed) {
        if (framed)
            dock->setGeometry(place.marginsRemoved(QMargins(dock->geometry().left() - dock->frameGeometry().left(),
                                                            dock->geometry().top() - dock->frameGeometry().top(),
                                                            dock->frameGeometry().right() - dock->geometry().right(),
                                                            dock->frameGeometry().bottom() - dock->geometry().bottom())));
        return true;
    });
}

// Docked beside the table, the dock wanted wide: the window grows by that width, which gives the
// table back what a dock just docked took from it, and moves left where it would stand out of the
// screen; false, and nothing done, where the screen has not the room.
// The window's width before a docked view made it grow, given back when the view is closed or
// floats: the table would otherwise keep the room it had never asked for. (The window may have
// grown by more than the view wanted, where the view's least width is more.)
constexpr char GrewFrom[] = "tarvelloWindowWidthBefore";

void GiveRoomBack(QMainWindow& window, QDockWidget* dock)
{
    const int before = dock->property(GrewFrom).toInt();
    if (before <= 0)
        return;
    dock->setProperty(GrewFrom, 0);
    if (window.isMaximized() || window.isFullScreen() || window.width() <= before)
        return;
    // The layout without the view first, or its least width still holds the window.
    if (window.layout())
        window.layout()->activate();
    window.resize(before, window.height());
}

bool MakeRoomBeside(QMainWindow& window, QDockWidget* dock, int wanted);

void GiveRoomBackWhenGone(QMainWindow& window, QDockWidget* dock)
{
    if (dock->property("tarvelloGivesRoomBack").toBool())
        return;
    dock->setProperty("tarvelloGivesRoomBack", true);
    // Closed, not only out of sight with a minimized window: isHidden says it was hidden. Opened
    // again where it stood docked, it takes the room again.
    QObject::connect(dock, &QDockWidget::visibilityChanged, &window, [&window, dock](bool visible) {
        QTimer::singleShot(0, dock, [&window, dock, visible] {
            if (dock->isFloating() || window.isMaximized() || window.isFullScreen())
                return;
            if (!visible && dock->isHidden())
                GiveRoomBack(window, dock);
            else if (visible && dock->isVisible() && dock->property(GrewFrom).toInt() == 0)
                MakeRoomBeside(window, dock, dock->property("tarvelloWanted").toInt());
        });
    });
    QObject::connect(dock, &QDockWidget::topLevelChanged, &window, [&window, dock](bool floating) {
        if (floating)
            GiveRoomBack(window, dock);
    });
}

bool MakeRoomBeside(QMainWindow& window, QDockWidget* dock, int wanted)
{
    const QRect room = window.screen()->availableGeometry();
    QRect frame = window.frameGeometry();
    if (frame.width() + wanted > room.width())
        return false;
    GiveRoomBackWhenGone(window, dock);
    if (dock->property(GrewFrom).toInt() == 0)
        dock->setProperty(GrewFrom, window.width());
    dock->setProperty("tarvelloWanted", wanted);
    window.resize(window.width() + wanted, window.height());
    frame.setWidth(frame.width() + wanted);
    if (frame.right() > room.right())
        window.move(window.pos() - QPoint(frame.right() - room.right(), 0));
    window.resizeDocks({dock}, {wanted}, Qt::Horizontal);
    return true;
}

// The window, frame included, within its screen: smaller where it is larger, moved in.
void Fit(QWidget& window)
{
    if (window.isMaximized() || window.isFullScreen())
        return;
    const QRect room = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QSize excess = (frame.size() - room.size()).expandedTo(QSize(0, 0));
    if (!excess.isNull())
        window.resize(window.size() - excess);
    const QSize fitted = window.frameGeometry().size();
    const QPoint inside(std::max(room.left(), std::min(frame.left(), room.right() - fitted.width() + 1)),
                        std::max(room.top(), std::min(frame.top(), room.bottom() - fitted.height() + 1)));
    if (inside != frame.topLeft())
        window.move(inside);
}

}  // namespace

void PlaceDock(QMainWindow& window, QDockWidget* dock, int floatingWidth, const QRect& column)
{
    const QRect room = window.screen()->availableGeometry();
    const int wanted = std::min(dock->sizeHint().width(), room.width());
    if (window.isMaximized() || window.isFullScreen()) {
        window.resizeDocks({dock}, {wanted}, Qt::Horizontal);
        return;
    }
    if (!MakeRoomBeside(window, dock, wanted))
        Float(dock, OverColumn(room, column, floatingWidth));
}

void GrowWhenDocked(QMainWindow& window, QDockWidget* dock, int wanted)
{
    QObject::connect(dock, &QDockWidget::topLevelChanged, &window, [&window, dock, wanted](bool floating) {
        if (floating)
            return;
        // Once the window has laid it out beside the table, in the room it took from the table.
        QTimer::singleShot(0, dock, [&window, dock, wanted] {
            if (!dock->isFloating() && dock->isVisible() && !window.isMaximized() && !window.isFullScreen())
                MakeRoomBeside(window, dock, std::min(wanted, window.screen()->availableGeometry().width()));
        });
    });
}

void PlaceFloating(QMainWindow& window, QDockWidget* dock, QSize wanted, const QRect& column)
{
    const QRect room = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    const int height = std::min({wanted.height(), frame.height(), room.height()});
    const int top = std::clamp(frame.top(), room.top(), room.bottom() - height + 1);
    if (room.right() - frame.right() >= wanted.width())
        Float(dock, QRect(frame.right() + 1, top, wanted.width(), height));
    else if (frame.left() - room.left() >= wanted.width())
        Float(dock, QRect(frame.left() - wanted.width(), top, wanted.width(), height));
    else
        Float(dock, OverColumn(room, column, wanted.width()));
}

void FitOnScreenAtFirstShowing(QWidget& window)
{
    new FrameWatch(window, [&window](bool framed) {
        Fit(window);
        return framed;
    });
}

}  // namespace trainer
