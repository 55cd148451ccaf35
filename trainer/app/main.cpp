// tarvello-trainer: practise the table's decisions. The command line is read before any window
// system is touched, so --help, --version, --export-history and a bad --seed work without a display.

#include "HistoryExport.h"
#include "MainWindow.h"
#include "TarvelloBuild.h"
#include "Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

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

std::optional<std::uint32_t> ParseSeed(const QString& text)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    if (!ok || value > 0xFFFFFFFFull || text.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// Qt's own options (QGuiApplication and QApplication take them from argv): the trainer reads its
// command line first and takes none of them, so they are named plainly when refused.
bool IsQtOption(const QString& name)
{
    static const QStringList names = {QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
                                      QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
                                      QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
                                      QStringLiteral("qwindowtitle"),    QStringLiteral("reverse"),
                                      QStringLiteral("session"),         QStringLiteral("display"),
                                      QStringLiteral("geometry"),        QStringLiteral("style"),
                                      QStringLiteral("stylesheet"),      QStringLiteral("widgetcount"),
                                      QStringLiteral("qmljsdebugger"),   QStringLiteral("nograb"),
                                      QStringLiteral("dograb"),          QStringLiteral("sync")};
    return names.contains(name);
}

// --help and --version write to standard output; a write that fails (a full disk, a closed pipe)
// is an error, not a success.
int WriteOut(const QByteArray& text)
{
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("tarvello-trainer: standard output cannot be written\n", stderr);
        return 1;
    }
    return 0;
}

// A desktop's log-out (SIGTERM), a closed terminal (SIGHUP) and Ctrl+C (SIGINT) end the program
// the way Quit does: the handler only writes a byte into a pipe, and the event loop, woken by it,
// quits, so the window is destroyed as usual and what waits for the history is written.
int signalPipe[2] = {-1, -1};

void OnQuitSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void QuitOnSignals(QCoreApplication* application)
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, application, [] {
        char byte = 0;
        while (::read(signalPipe[0], &byte, 1) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A signal ignored from the start (SIGINT for a job started in the background) stays ignored.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction before = {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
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

    QStringList arguments;
    for (int k = 0; k < argc; ++k)
        arguments.append(QString::fromLocal8Bit(argv[k]));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Practise the decisions of the Tarvello table."));
    // A help option of our own: Qt's adds --help-all for Qt's options, which this program refuses.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays help on commandline options."));
    parser.addOption(helpOption);
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("Deal from seed S (0 to 4294967295) instead of a fresh one."),
                                        QStringLiteral("S"));
    parser.addOption(seedOption);
    const QCommandLineOption exportOption(
        QStringLiteral("export-history"),
        QStringLiteral("Write the hand history as CSV to FILE ('-' for standard output) and exit; no window opens."),
        QStringLiteral("FILE"));
    parser.addOption(exportOption);
    // "-platform" is one unknown option, not the letters p, l, a, t, f, o, r, m.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(arguments)) {
        for (const QString& unknown : parser.unknownOptionNames())
            if (IsQtOption(unknown)) {
                std::fprintf(stderr,
                             "tarvello-trainer: Qt's own options such as -%s are not taken; set them in the "
                             "environment (QT_QPA_PLATFORM, QT_SCALE_FACTOR, ...)\n",
                             qPrintable(unknown));
                return 2;
            }
        std::fprintf(stderr, "tarvello-trainer: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    for (const QCommandLineOption* option : {&seedOption, &exportOption})
        if (parser.values(*option).size() > 1) {
            std::fprintf(stderr, "tarvello-trainer: --%s is given more than once\n",
                         qPrintable(option->names().last()));
            return 2;
        }
    if (parser.isSet(helpOption)) {
        const QCoreApplication core(argc, argv);  // the help text names the program from it
        return WriteOut(parser.helpText().toLocal8Bit());
    }
    if (parser.isSet(versionOption))
        return WriteOut(QByteArray("tarvello-trainer ") + Build::Version + '\n');
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "tarvello-trainer: unexpected argument '%s'\n",
                     qPrintable(parser.positionalArguments().first()));
        return 2;
    }
    std::uint32_t seed = trainer::FreshSeed();
    if (parser.isSet(seedOption)) {
        const auto parsed = ParseSeed(parser.value(seedOption));
        if (!parsed) {
            std::fprintf(stderr, "tarvello-trainer: --seed wants a whole number from 0 to 4294967295, not '%s'\n",
                         qPrintable(parser.value(seedOption)));
            return 2;
        }
        seed = *parsed;
    }
    if (parser.isSet(exportOption)) {
        const QCoreApplication core(argc, argv);  // the data folder is named after the program
        QString error;
        if (!trainer::ExportHistoryFile(trainer::HistoryStore::DefaultPath(), parser.value(exportOption), &error)) {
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
    QuitOnSignals(&application);

    try {
        trainer::MainWindow window(seed, trainer::HistoryStore::DefaultPath());
        window.show();
        // Decoding every icon size and handing it to the window system costs a few milliseconds:
        // the window comes up first and takes its icon on the loop's first turn, as the game's does.
        QTimer::singleShot(0, &window, [] { QApplication::setWindowIcon(ProgramIcon()); });
        return QApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarvello-trainer: %s\n", error.what());
        return 1;
    }
}
