#include "TForm.h"

#include "TControl.h"
#include "TMainMenu.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {

// The part of the window below the menu bar: it paints the form's colour and keeps the aligned
// controls laid out on every resize.
class ClientAreaWidget : public QWidget {
public:
    ClientAreaWidget(TForm* form) : QWidget(form), form_(form) { }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), ToQColor(form_->Color()));
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        AlignControls(this);
    }

private:
    TForm* form_;
};

}  // namespace

QWidget* TForm::ControlParent(QWidget* parent)
{
    if (auto* form = qobject_cast<TForm*>(parent))
        return form->ClientArea();
    return parent;
}

TForm::TForm(QWidget* Owner) : QWidget(Owner, Qt::Window), client_(new ClientAreaWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Our controls draw with their own fonts; the menu bar and any plain Qt widget use this one.
    QWidget::setFont(font_.ToQFont());
}

TForm::~TForm()
{
    if (modalLoop_)
        modalLoop_->exit();
}

int TForm::ClientWidth() const
{
    return client_->width();
}

int TForm::ClientHeight() const
{
    return client_->height();
}

void TForm::SetClientSize(int width, int height)
{
    ApplyClientSize(std::max(0, width), std::max(0, height));
}

void TForm::ApplyClientSize(int width, int height)
{
    const int outerHeight = height + MenuBarHeight(width);
    if (borderStyle_ == bsDialog) {
        setFixedSize(width, outerHeight);
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(width, outerHeight);
    }
    // resize() of a hidden window takes effect at once; lay out now so the controls are right
    // before the first showing too.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
}

int TForm::MenuBarHeight(int width) const
{
    if (!menu_)
        return 0;
    QMenuBar* bar = menu_->MenuBar();
    const int forWidth = bar->heightForWidth(width);
    return forWidth > 0 ? forWidth : bar->sizeHint().height();
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int menuHeight = MenuBarHeight(width());
    if (menu_)
        menu_->MenuBar()->setGeometry(0, 0, width(), menuHeight);
    client_->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
    // The client area of a hidden window gets its resize event only when shown.
    AlignControls(client_);
}

void TForm::SetColor(TColor color)
{
    color_ = color;
    client_->update();
    NotifyParentChanged(client_);
}

void TForm::SetFont(const TFont& font)
{
    font_ = font;
    QWidget::setFont(font_.ToQFont());
    NotifyParentChanged(client_);
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    const int width = ClientWidth();
    const int height = ClientHeight();
    borderStyle_ = style;
    if (style == bsDialog) {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    } else {
        setWindowFlags(Qt::Window);
    }
    ApplyClientSize(width, height);
}

void TForm::SetMenu(TMainMenu* menu)
{
    const int width = ClientWidth();
    const int height = ClientHeight();
    if (menu_)
        menu_->MenuBar()->hide();
    menu_ = menu;
    if (menu_) {
        menu_->MenuBar()->setParent(this);
        menu_->MenuBar()->show();
    }
    ApplyClientSize(width, height);
}

void TForm::MenuChanged()
{
    ApplyClientSize(ClientWidth(), ClientHeight());
}

void TForm::CentreOnScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = position_ == poDesktopCenter ? screen->virtualGeometry() : screen->geometry();
    const QSize outer = frameGeometry().size();
    // move() places the frame's corner where the frame is known, the window's own until then.
    move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
         area.top() + std::max(0, (area.height() - outer.height()) / 2));
}

void TForm::CentreForFrame()
{
    // Without a window manager no frame ever comes, and the first centring stands.
    if (!centring_ || frameGeometry() == geometry())
        return;
    centring_ = false;
    CentreOnScreen();
}

void TForm::setVisible(bool visible)
{
    const bool first = visible && !placed_;
    if (first) {
        placed_ = true;
        if (position_ != poDesigned) {
            CentreOnScreen();
            centring_ = true;
        }
    }
    if (!visible)
        centring_ = false;  // shown again, it stays where it was left
    QWidget::setVisible(visible);
    // The frame is known once the window exists on some platforms; a window manager tells it a
    // moment later, when it has framed the window (moveEvent).
    CentreForFrame();
}

void TForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    CentreForFrame();
}

void TForm::Close()
{
    if (modalLoop_)
        SetModalResult(mrCancel);
    else
        close();
}

void TForm::SetModalResult(TModalResult result)
{
    modalResult_ = result;
    if (result != mrNone && modalLoop_)
        modalLoop_->exit();
}

TModalResult TForm::ShowModal()
{
    if (modalLoop_)
        return mrNone;  // already showing modally: the running loop keeps it
    modalResult_ = mrNone;
    const bool wasVisible = isVisible();
    if (wasVisible)
        hide();  // the modality of a visible window cannot change
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();

    QPointer<TForm> self(this);
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (!self)
        return mrCancel;  // destroyed while it was open
    modalLoop_ = nullptr;
    if (modalResult_ == mrNone)
        modalResult_ = mrCancel;  // the application quit while the form was open
    hide();
    setWindowModality(Qt::NonModal);
    return modalResult_;
}

void TForm::closeEvent(QCloseEvent* event)
{
    if (modalLoop_ && modalResult_ == mrNone)
        SetModalResult(mrCancel);
    event->accept();
}
