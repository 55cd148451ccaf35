#include "DockPlacement.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>

namespace trainer {

void PlaceDock(QMainWindow& window, QDockWidget* dock, int floatingWidth, int rightColumn)
{
    const QRect room = window.screen()->availableGeometry();
    const int wanted = std::min(dock->sizeHint().width(), room.width());
    if (window.isMaximized() || window.isFullScreen()) {
        window.resizeDocks({dock}, {wanted}, Qt::Horizontal);
        return;
    }
    QRect frame = window.frameGeometry();
    if (frame.width() + wanted <= room.width()) {
        window.resize(window.width() + wanted, window.height());
        frame.setWidth(frame.width() + wanted);
        if (frame.right() > room.right())
            window.move(window.pos() - QPoint(frame.right() - room.right(), 0));
        window.resizeDocks({dock}, {wanted}, Qt::Horizontal);
        return;
    }
    dock->setFloating(true);
    const QRect geometry = window.geometry();
    QRect place(geometry.left() + rightColumn, geometry.top(),
                std::min(std::max(window.width() - rightColumn, floatingWidth), room.width()), geometry.height());
    place.moveRight(std::min(geometry.right(), room.right()));
    place.moveLeft(std::max(place.left(), room.left()));
    dock->setGeometry(place);
}

}  // namespace trainer
