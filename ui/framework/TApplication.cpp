#include "TApplication.h"

#include "ErrorDisplay.h"
#include "TarvelloBuild.h"
#include <QApplication>

#include <QEvent>
#include <QFile>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

TApplication* Application = nullptr;

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt ends the process with abort() and a long text about plugins when it cannot open its window
// system (no DISPLAY, an X server that is gone). While the Qt application is being made, that
// fatal message is replaced by a plain one and a normal failing exit.
void PlatformFailureHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs("Tarvello cannot open its window: no graphical display could be reached.\n"
                   "Start it from a desktop session, or under a virtual display (for example with "
                   "xvfb-run).\n",
                   stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (qtHandler)
        qtHandler(type, context, message);
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : Build::IconSizes) {
        const QString path = QStringLiteral(":/icons/tarvello-%1.png").arg(size);
        if (QFile::exists(path))
            icon.addFile(path, QSize(size, size));
    }
    return icon;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
{
    qtHandler = qInstallMessageHandler(PlatformFailureHandler);
    qt_ = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(qtHandler);
    qtHandler = nullptr;

    // The application ends when its main form closes, not when the last window happens to.
    qt_->setQuitOnLastWindowClosed(false);
    if (!Application)
        Application = this;
}

TApplication::~TApplication()
{
    mainForm_ = nullptr;
    while (!forms_.empty()) {
        OwnedForm owned = std::move(forms_.back());
        forms_.pop_back();
        owned.form.reset();
        owned.clearReference();
    }
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
}

QString TApplication::Title() const
{
    return ApplicationTitle();
}

void TApplication::SetTitle(const QString& title)
{
    SetApplicationTitle(title);
}

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference)
{
    if (!mainForm_) {
        mainForm_ = form.get();
        mainForm_->installEventFilter(this);
    }
    forms_.push_back({std::move(form), std::move(clearReference)});
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->show();
    // Decoding every icon size and handing it to the window system costs a few milliseconds;
    // the window comes up first and takes its icon on the loop's first turn.
    QMetaObject::invokeMethod(
        this, [this] { SetProgramIcon(); }, Qt::QueuedConnection);
    qt_->exec();
}

void TApplication::SetProgramIcon()
{
    if (iconSet_)
        return;
    iconSet_ = true;
    if (const QIcon icon = ProgramIcon(); !icon.isNull())
        qt_->setWindowIcon(icon);
}

void TApplication::Terminate()
{
    QCoreApplication::exit(0);
}

void TApplication::ShowException(const Exception& error)
{
    SetProgramIcon();
    ::ShowException(error);
}

bool TApplication::eventFilter(QObject* watched, QEvent* event)
{
    // The close event comes before the form decides; look once it has: a closed main form is
    // hidden, and that ends the loop.
    if (watched == mainForm_ && event->type() == QEvent::Close) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (mainForm_ && !mainForm_->isVisible())
                    Terminate();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
