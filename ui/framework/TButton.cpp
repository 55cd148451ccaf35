/*
 * Turns a Qt push button into a dialog button that can end its form's modal state. The mouse,
 * Space, a focused Enter and the filter on the window all lead to Qt's clicked signal, which the
 * constructor routes to one slot. That slot hands the modal result to the form, then runs the
 * handler.
 */
#include "TButton.h"

#include <QKeyEvent>

TButton::TButton(QWidget* parent) : QPushButton(TForm::ControlParent(parent))
{
    setFocusPolicy(Qt::StrongFocus);
    // A focused button takes Enter (and Space) itself, default or not.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, &TButton::Clicked);
}

void TButton::SetBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void TButton::SetDefault(bool isDefault)
{
    if (isDefault == default_)
        return;
    default_ = isDefault;
    setDefault(isDefault);
    // Enter that no focused control takes travels up to the window: catch it there.
    if (QWidget* window = this->window(); window && window != this) {
        if (isDefault)
            window->installEventFilter(this);
        else
            window->removeEventFilter(this);
    }
}

bool TButton::eventFilter(QObject* watched, QEvent* event)
{
    if (default_ && event->type() == QEvent::KeyPress && watched == window()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the numeric pad carries KeypadModifier, so that is masked out; Ctrl+Enter still
        // fails the test.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (enter && plain && isVisible() && isEnabled()) {
            click();
            return true;
        }
    }
    return QPushButton::eventFilter(watched, event);
}

TForm* TButton::OwningForm() const
{
    return qobject_cast<TForm*>(window());
}

void TButton::Clicked()
{
    // SetModalResult only asks the modal loop to exit, so OnClick still runs before ShowModal
    // returns.
    if (modalResult_ != mrNone) {
        if (TForm* form = OwningForm())
            form->SetModalResult(modalResult_);
    }
    CallEvent(OnClick, this);
}
