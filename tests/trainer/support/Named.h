#pragma once
// The trainer's widget tests find a widget by its accessible name, as a screen reader does.

#include <QString>
#include <QWidget>

template <class Widget>
Widget* Named(QWidget& root, const QString& accessibleName)
{
    for (Widget* widget : root.findChildren<Widget*>())
        if (widget->accessibleName() == accessibleName)
            return widget;
    return nullptr;
}
