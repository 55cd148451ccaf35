// tarvello-trainer: practise the table's decisions. The command line (CommandLine) is read before
// any window system is touched, so --help, --version, --export-history and a bad --seed work
// without a display.

#include "CommandLine.h"
#include "HistoryExport.h"
#include "HistoryStore.h"
#include "MainWindow.h"
#include "PlaySettings.h"
#include "QuitOnSignals.h"
#include "TarvelloBuild.h"
#include "Translations.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

QtMessageHandler previousHandler = nullptr;
struct HeldMessage {
    QtMsgType type;
    QString message;
};
QList<HeldMessage> heldMessages;

// Qt aborts with a page about platform plugins when no display can be reached; while the
// application object is made, that becomes one line and exit code 1, as in the game. Other
// messages of that moment are held back and passed on once the window system is open.
void NoDisplayHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs("tarvello-trainer: no graphical display could be reached\n", stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    heldMessages.append({type, message});
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : Build::IconSizes)
        icon.addFile(QStringLiteral(":/icons/tarvello-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("tarvello-trainer"));
    QCoreApplication::setOrganizationName(QStringLiteral("tarvello"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Build::Version));

    const trainer::CommandLine line = trainer::CommandLine::Read(argc, argv);
    if (line.GetAction() == trainer::CommandLine::Action::Exit)
        return line.ExitCode();
    if (line.GetAction() == trainer::CommandLine::Action::Export) {
        const QCoreApplication core(argc, argv);  // the data folder is named after the program
        QString error;
        if (!trainer::ExportHistoryFile(trainer::HistoryStore::DefaultPath(), line.ExportFile(), &error)) {
            std::fprintf(stderr, "tarvello-trainer: %s\n", qPrintable(error.simplified()));
            return 1;
        }
        return 0;
    }

    previousHandler = qInstallMessageHandler(NoDisplayHandler);
    QApplication application(argc, argv);
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& held : heldMessages)
        qt_message_output(held.type, QMessageLogContext(), held.message);
    heldMessages.clear();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tarvello.trainer"));

    InstallTranslations(&application);
    trainer::QuitOnSignals(&application);

    try {
        trainer::MainWindow window(line.Seed(), trainer::HistoryStore::DefaultPath());
        window.show();
        // Decoding every icon size and handing it to the window system costs a few milliseconds:
        // the window comes up first and takes its icon on the loop's first turn, as the game's does.
        QTimer::singleShot(0, &window, [] { QApplication::setWindowIcon(ProgramIcon()); });
        // The game given, or the one chosen last; this table deals until another's charts are made.
        const QString game = line.Game().isEmpty() ? trainer::PlaySettings::Game() : line.Game();
        if (!game.isEmpty())
            QTimer::singleShot(0, &window, [&window, game, saved = line.Game().isEmpty()] {
                // A file chosen last that is gone or broken is said once, and this table is the choice again.
                if (!window.ChooseGame(game) && saved)
                    trainer::PlaySettings::SetGame({});
            });
        return QApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarvello-trainer: %s\n", error.what());
        return 1;
    }
}
