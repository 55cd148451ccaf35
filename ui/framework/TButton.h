#pragma once
// A push button on a form: a caption, a tab stop (as every push button is), and the two things a dialog's button does:
// - Default: Enter activates it while its form is active, wherever the focus is (a focused
//   button takes Enter itself);
// - ModalResult: a click hands this value to the owning form, which ends its ShowModal when it is
//   not zero. OnClick, if any, runs after that, through CallEvent.

#include "EventDispatch.h"
#include "TForm.h"

#include <QPushButton>
#include <QString>

class TButton : public QPushButton {
    Q_OBJECT

public:
    // A button created with a form as parent lands on its client area, like the other controls.
    explicit TButton(QWidget* parent);

    void SetBounds(int left, int top, int width, int height);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

    bool Default() const { return default_; }
    void SetDefault(bool isDefault);

    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }

    TNotifyEvent OnClick;
    // Raises the click as the mouse, Space or Enter would.
    void Click() { click(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Clicked();
    TForm* OwningForm() const;

    bool default_ = false;
    TModalResult modalResult_ = mrNone;
};
