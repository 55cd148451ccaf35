#pragma once
// Base of the visible controls (panels, labels, images). It keeps what every control has:
// bounds relative to its parent, alignment in the parent, colour and font (own or the parent's),
// visibility, and the click:
// - a click is a left press and a left release both inside this control;
// - the second press of a double click is no click (a quick double click acts as one click);
// - the topmost visible control under the pointer takes the press, so a control that lies over
//   others swallows clicks even without a handler of its own;
// - OnClick runs through CallEvent, which shows a thrown Exception instead of letting it reach Qt.
// Every change asks for a repaint with update(): a handler's changes reach the screen together,
// once it has returned to the event loop.

#include "EventDispatch.h"
#include "TFont.h"

#include <QWidget>

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TControl : public QWidget {
    Q_OBJECT

public:
    // A control on a form is placed in the form's client area, below the menu bar.
    explicit TControl(QWidget* parent);

    int Left() const { return x(); }
    int Top() const { return y(); }
    void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    void SetVisible(bool visible);

    // Own colour, or the parent's while ParentColor is on.
    TColor Color() const;
    void SetColor(TColor color);
    void SetParentColor(bool parentColor);

    // Own font, or the parent's while ParentFont is on.
    TFont Font() const;
    void SetFont(const TFont& font);
    // Changes the font colour only; face, size and style stay what they were.
    void SetFontColor(TColor color);
    bool ParentFont() const { return parentFont_; }

    TNotifyEvent OnClick;
    // Raises OnClick as a click of the mouse would.
    void Click();

    // Called when the font in use may have changed (own or inherited).
    virtual void FontChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TAlign align_ = alNone;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    TFont font_;
    bool parentFont_ = true;
    bool pressed_ = false;
};

// Lays out the aligned controls of a container: top, bottom, left, right, then client, each
// group in creation order, sharing what the earlier ones left.
void AlignControls(QWidget* container);

// The font of a container (a control, or a form) as its children inherit it.
TFont InheritedFont(const QWidget* container);
// Likewise the colour.
TColor InheritedColor(const QWidget* container);

// Tells every control inside the container that its inherited font or colour may have changed.
void NotifyParentChanged(QWidget* container);
