#include "ErrorDisplay.h"

#include <QMessageBox>

#include <utility>

namespace {

QString& TitleStore()
{
    static QString title;
    return title;
}

ErrorDisplayHook& HookStore()
{
    static ErrorDisplayHook hook;
    return hook;
}

}  // namespace

void SetApplicationTitle(const QString& title)
{
    TitleStore() = title;
}

QString ApplicationTitle()
{
    return TitleStore();
}

QString ExceptionDisplayText(const Exception& error)
{
    QString text = QString::fromStdString(error.Message());
    // Compared by UTF-16 code unit: for a character outside the basic plane the last unit is a
    // low surrogate, which sorts after "." just as the character's code does.
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    return text;
}

void ShowException(const Exception& error)
{
    const QString caption = ApplicationTitle();
    const QString text = ExceptionDisplayText(error);
    if (const ErrorDisplayHook& hook = HookStore()) {
        hook(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void SetErrorDisplayHook(ErrorDisplayHook hook)
{
    HookStore() = std::move(hook);
}
