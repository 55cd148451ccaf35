#include "Scrolled.h"

#include <QScrollArea>

namespace trainer {

QScrollArea* Scrolled(QWidget* content)
{
    auto* area = new QScrollArea(content->parentWidget());
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    // Docked beside the table on a small screen it may get little room; it never takes the
    // table's (the window would outgrow the screen).
    area->setMinimumSize(1, 1);
    return area;
}

}  // namespace trainer
