/*
 * Holds a menu entry and passes its children's Changed signals upward, so a listener on the parent
 * hears them too.
 */
#include "TMenuItem.h"

TMenuItem::TMenuItem(QObject* owner) : QObject(owner)
{
}

void TMenuItem::SetCaption(const QString& caption)
{
    caption_ = caption;
    emit Changed();
}

void TMenuItem::Add(TMenuItem* item)
{
    items_.push_back(item);
    connect(item, &TMenuItem::Changed, this, &TMenuItem::Changed);
    emit Changed();
}

void TMenuItem::Click()
{
    CallEvent(OnClick, this);
}
