#include "CommandLine.h"

#include "Presets.h"
#include "Session.h"
#include "TarvelloBuild.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <optional>

namespace trainer {

namespace {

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

}  // namespace

CommandLine CommandLine::Exit(int code)
{
    CommandLine line;
    line.action_ = Action::Exit;
    line.exitCode_ = code;
    return line;
}

CommandLine CommandLine::Read(int argc, char* argv[])
{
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
    const QCommandLineOption gameOption(
        QStringLiteral("game"),
        QStringLiteral("Play game G: a preset's name (as tarvello-odds games lists them) or a game definition file."),
        QStringLiteral("G"));
    parser.addOption(gameOption);
    // "-platform" is one unknown option, not the letters p, l, a, t, f, o, r, m.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(arguments)) {
        for (const QString& unknown : parser.unknownOptionNames())
            if (IsQtOption(unknown)) {
                std::fprintf(stderr,
                             "tarvello-trainer: Qt's own options such as -%s are not taken; set them in the "
                             "environment (QT_QPA_PLATFORM, QT_SCALE_FACTOR, ...)\n",
                             qPrintable(unknown));
                return Exit(2);
            }
        std::fprintf(stderr, "tarvello-trainer: %s\n", qPrintable(parser.errorText()));
        return Exit(2);
    }
    for (const QCommandLineOption* option : {&seedOption, &exportOption, &gameOption})
        if (parser.values(*option).size() > 1) {
            std::fprintf(stderr, "tarvello-trainer: --%s is given more than once\n",
                         qPrintable(option->names().last()));
            return Exit(2);
        }
    if (parser.isSet(helpOption)) {
        const QCoreApplication core(argc, argv);  // the help text names the program from it
        return Exit(WriteOut(parser.helpText().toLocal8Bit()));
    }
    if (parser.isSet(versionOption))
        return Exit(WriteOut(QByteArray("tarvello-trainer ") + Build::Version + '\n'));
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "tarvello-trainer: unexpected argument '%s'\n",
                     qPrintable(parser.positionalArguments().first()));
        return Exit(2);
    }
    CommandLine line;
    line.seed_ = FreshSeed();
    if (parser.isSet(seedOption)) {
        const auto parsed = ParseSeed(parser.value(seedOption));
        if (!parsed) {
            std::fprintf(stderr, "tarvello-trainer: --seed wants a whole number from 0 to 4294967295, not '%s'\n",
                         qPrintable(parser.value(seedOption)));
            return Exit(2);
        }
        line.seed_ = *parsed;
    }
    if (parser.isSet(gameOption)) {
        // Refused here, without a window: a name that is no preset and no file, or a file that is no game.
        try {
            odds::LookUpGame(parser.value(gameOption).toStdString());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "tarvello-trainer: --game: %s\n", error.what());
            return Exit(2);
        }
        line.game_ = parser.value(gameOption);
    }
    if (parser.isSet(exportOption)) {
        line.action_ = Action::Export;
        line.exportFile_ = parser.value(exportOption);
    }
    return line;
}

}  // namespace trainer
