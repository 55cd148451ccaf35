// Tarvello's entry: the application object, its title, the main window (which deals the first
// hand while it is made), the hidden version dialog, then the event loop.
//
// A start-up failure of the Exception family (a card file that cannot be read, a card picture that
// cannot be loaded for the first deal) is shown in one message box captioned "Tarvello" and the
// program ends with exit code 0, as after a normal end. Any other failure is a fault of the
// program or the machine (out of memory, say): it is shown the same way and also written to
// stderr, and the program ends with exit code 1 so that scripts and session managers see it;
// something thrown that is no std::exception at all gets the stderr line and exit code 1 only.
// Without a reachable display the application object says so on stderr and exits with 1.

#include "Game.h"
#include "TApplication.h"
#include "TarvelloBuild.h"
#include "version.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

int main(int, char* argv[])
{
    // The game takes no command-line arguments: Qt gets the program name only, so nothing on the
    // command line (Qt's own options included) changes what it does.
    static char fallbackName[] = "tarvello";
    char* qtArgv[] = {argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    TApplication application(qtArgc, qtArgv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvello"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Build::Version));
    // Desktops match the running window to its desktop entry (and icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tarvello.tarvello"));

    int exitCode = 0;
    try {
        Application->Initialize();
        Application->SetTitle(QStringLiteral("Tarvello"));
        Application->CreateForm(Form1);
        Application->CreateForm(AboutBox);
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Tarvello: %s\n", error.what());
        Application->ShowException(Exception(error.what()));
        exitCode = 1;
    } catch (...) {
        std::fputs("Tarvello: start-up failed for an unknown reason\n", stderr);
        exitCode = 1;
    }
    return exitCode;
}
