/*
 * Implements layout, inherited looks and clicks for the visible controls. Changes to bounds,
 * alignment or visibility lead to AlignControls, which shares out a container's rectangle and
 * descends into the controls it places. An inherited colour or font is not stored but looked up
 * through the parents at each call; a font change is announced downwards so that the controls
 * inside can react.
 */
#include "TControl.h"

#include "TForm.h"

#include <QMouseEvent>

TControl::TControl(QWidget* parent) : QWidget(TForm::ControlParent(parent))
{
    // Keyboard: no control here is a tab stop or handles keys.
    setFocusPolicy(Qt::NoFocus);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, std::max(0, width), std::max(0, height));
    // A hidden widget gets its resize event only when shown; lay out the children now.
    AlignControls(this);
    // An aligned control's new size changes what its siblings get. AlignControls uses setGeometry,
    // not SetBounds, so this does not recurse.
    if (align_ != alNone && parentWidget())
        AlignControls(parentWidget());
}

void TControl::SetAlign(TAlign align)
{
    align_ = align;
    if (parentWidget())
        AlignControls(parentWidget());
}

void TControl::SetVisible(bool visible)
{
    setVisible(visible);
    // The layout skips hidden controls, so the siblings take over or give back the space.
    if (align_ != alNone && parentWidget())
        AlignControls(parentWidget());
}

TColor TControl::Color() const
{
    return parentColor_ ? InheritedColor(parentWidget()) : color_;
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    parentColor_ = false;
    update();
}

void TControl::SetParentColor(bool parentColor)
{
    parentColor_ = parentColor;
    update();
}

TFont TControl::Font() const
{
    return parentFont_ ? InheritedFont(parentWidget()) : font_;
}

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    parentFont_ = false;
    FontChanged();
    NotifyParentChanged(this);
}

void TControl::SetFontColor(TColor color)
{
    // Starts from the font in use, inherited or own; SetFont then stores it as the control's own,
    // so later changes of the parent's font no longer apply.
    TFont font = Font();
    font.Color = color;
    SetFont(font);
}

void TControl::Click()
{
    CallEvent(OnClick, this);
}

void TControl::FontChanged()
{
    update();
}

void TControl::mousePressEvent(QMouseEvent* event)
{
    // Accepted whatever the button: the topmost control takes the press, never the one below.
    event->accept();
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void TControl::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint()))
        Click();
}

void TControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt's default turns the second press of a double click into a press; here it is no click.
    event->accept();
    // With the flag cleared, the release that follows raises no click.
    pressed_ = false;
}

void TControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignControls(this);
}

void AlignControls(QWidget* container)
{
    // QRect's bottom() is top + height - 1, hence the + 1 below. In a container 100 high, an alTop
    // control of 20 gets rows 0 to 19, an alBottom one of 30 starts at 99 + 1 - 30 = 70, and
    // alClient gets rows 20 to 69.
    QRect free = container->rect();
    const QObjectList& children = container->children();
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (QObject* object : children) {
            auto* control = qobject_cast<TControl*>(object);
            // Not isVisible(): that is false for every child of a window not yet shown, which must
            // be laid out too.
            if (!control || control->Align() != pass || control->isHidden())
                continue;
            QRect r;
            switch (pass) {
            case alTop:
                r = QRect(free.left(), free.top(), free.width(), control->height());
                free.setTop(free.top() + r.height());
                break;
            case alBottom:
                r = QRect(free.left(), free.bottom() + 1 - control->height(), free.width(), control->height());
                free.setBottom(free.bottom() - r.height());
                break;
            case alLeft:
                r = QRect(free.left(), free.top(), control->width(), free.height());
                free.setLeft(free.left() + r.width());
                break;
            case alRight:
                r = QRect(free.right() + 1 - control->width(), free.top(), control->width(), free.height());
                free.setRight(free.right() - r.width());
                break;
            default:
                // The free area is not reduced here, so several alClient controls get the same
                // rectangle.
                r = free;
                break;
            }
            control->setGeometry(r.normalized());
            AlignControls(control);
        }
    }
}

TFont InheritedFont(const QWidget* container)
{
    // Widgets that are neither control nor form, such as the client area, are passed over.
    for (const QWidget* w = container; w; w = w->parentWidget()) {
        if (auto* control = qobject_cast<const TControl*>(w))
            return control->Font();
        if (auto* form = qobject_cast<const TForm*>(w))
            return form->Font();
    }
    return TFont();
}

TColor InheritedColor(const QWidget* container)
{
    for (const QWidget* w = container; w; w = w->parentWidget()) {
        if (auto* control = qobject_cast<const TControl*>(w))
            return control->Color();
        if (auto* form = qobject_cast<const TForm*>(w))
            return form->Color();
    }
    return clBtnFace;
}

void NotifyParentChanged(QWidget* container)
{
    for (TControl* control : container->findChildren<TControl*>()) {
        if (control->ParentFont())
            control->FontChanged();
        // Repainted even with a font of its own, since the colour may be inherited.
        control->update();
    }
}
