#pragma once
// TForm: a top-level window of the program, the base of TForm1 (the main window) and TAboutBox.
//
//   TForm(QWidget* Owner = nullptr)  a hidden top-level window; an owner (if any) deletes it.
//   Caption / SetCaption            the title bar text.
//   ClientWidth, ClientHeight,      the client area: the part below the menu bar where the
//   SetClientSize(w, h)             controls live. The window is sized from it (frame and menu bar
//                                   come on top of it), so the controls always get their design
//                                   room whatever the desktop adds around it.
//   Left / Top, SetLeft / SetTop    the window's position on the desktop (used as it stands only
//                                   with Position = poDesigned).
//   Color / SetColor                the client area's background (default clBtnFace).
//   Font / SetFont                  the font every control without a font of its own uses
//                                   (default "ＭＳ Ｐゴシック" height -12, clWindowText, no style).
//   Position / SetPosition          poDesigned, poDesktopCenter (middle of the whole desktop) or
//                                   poScreenCenter (middle of the primary screen): applied at the
//                                   first showing only, each coordinate at least 0; later showings
//                                   leave the window where the user left it.
//   SetBorderStyle                  bsSizeable (default: resizable, minimise and maximise boxes)
//                                   or bsDialog (fixed size, close button only). Set it before
//                                   the window is first shown.
//   Menu / SetMenu                  a TMainMenu shown as the menu bar above the client area.
//   ClientArea()                    the widget the controls are children of; a TControl created
//                                   with the form as parent lands there by itself.
//   Close()                         closes the window (hides it; closing the program's last window
//                                   ends the event loop). On a form shown modally: ModalResult 2.
//   ShowModal()                     shows the form application-modal (the program's other windows
//                                   take no input), runs a nested event loop until ModalResult is
//                                   non-zero, hides (does not destroy) the form and returns
//                                   ModalResult. Closing it by the title bar gives mrCancel (2);
//                                   so does the application quitting meanwhile.
//   ModalResult / SetModalResult    a non-zero value ends ShowModal.

#include "TFont.h"

#include <QString>
#include <QWidget>

class QEventLoop;
class TMainMenu;

enum TPosition { poDesigned, poDesktopCenter, poScreenCenter };
enum TFormBorderStyle { bsSizeable, bsDialog };

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;

class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* Owner = nullptr);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);

    int Left() const { return pos().x(); }
    int Top() const { return pos().y(); }
    void SetLeft(int left) { move(left, Top()); }
    void SetTop(int top) { move(Left(), top); }

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }

    void SetBorderStyle(TFormBorderStyle style);

    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);

    QWidget* ClientArea() const { return client_; }
    // Where a control made with this parent goes: a form's client area, any other widget itself.
    static QWidget* ControlParent(QWidget* parent);

    void Close();
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result);

    // Re-fits the window around the client area after the menu bar changed its height.
    void MenuChanged();

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int MenuBarHeight(int width) const;
    void CentreOnScreen();
    // Centres again, once, when the frame is known: it may not have been at the first centring.
    void CentreForFrame();
    void ApplyClientSize(int width, int height);

    QWidget* client_;
    TMainMenu* menu_ = nullptr;
    TColor color_ = clBtnFace;
    TFont font_;
    TPosition position_ = poDesigned;
    TFormBorderStyle borderStyle_ = bsSizeable;
    bool placed_ = false;
    // Between the centring of the first showing and the frame becoming known.
    bool centring_ = false;
    TModalResult modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
};
