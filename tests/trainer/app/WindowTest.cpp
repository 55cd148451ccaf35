// The trainer's window on the offscreen platform: keys and clicks hold and draw, the feedback
// shows, a lesson stops a wrong hold, a broken statistics file is kept aside, and the Japanese
// translation is what a Japanese locale gets.
#include "BankrollView.h"
#include "CardArt.h"
#include "CardFaces.h"
#include "CardView.h"
#include "ChartView.h"
#include "FeedbackPanel.h"
#include "GameOdds.h"
#include "HandOdds.h"
#include "HoldPicture.h"
#include "MainWindow.h"
#include "Presets.h"
#include "ProgressView.h"
#include "MistakeModel.h"
#include "Named.h"
#include "ReviewDock.h"
#include "StatisticsPanel.h"
#include "Translations.h"
#include "WindowTestMain.h"
#include "Wording.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QLineSeries>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using trainer::CardView;
using trainer::MainWindow;

namespace {

QAction* ActionWithKey(QWidget& window, const QKeySequence& key)
{
    for (QAction* action : window.findChildren<QAction*>())
        if (action->shortcut() == key)
            return action;
    return nullptr;
}

// What the cards on screen are (their accessible names name them) and which are held.
QStringList CardsOnScreen(QWidget& window)
{
    QStringList cards;
    for (const CardView* card : window.findChildren<CardView*>())
        cards.append(card->accessibleName());
    return cards;
}

// Draws and deals again until the session's deal is one the test wants (most deals are).
void DealUntil(MainWindow& window, const std::function<bool(const trainer::Session&)>& wanted)
{
    while (!wanted(window.GetSession())) {
        QTest::keyClick(&window, Qt::Key_Return);  // draw (a lesson's too: it is dealt to a right hold) ...
        QTest::keyClick(&window, Qt::Key_Return);  // ... and deal again
    }
}

// 1024 x 700 with room for a title bar; so also 1920-px screens at 200 %.
bool FitsASmallScreen(const QWidget& window)
{
    const QSize size = window.minimumSizeHint();
    if (size.width() <= 960 && size.height() <= 670)
        return true;
    qWarning() << "the window needs at least" << size;
    return false;
}

// The hands a history holds, read through a connection of its own as another program would.
std::size_t HandsOnDisk(const QString& path)
{
    trainer::HistoryStore reader(path);
    QString reason;
    std::size_t hands = 0;
    if (!reader.OpenToRead(&reason) || !reader.ReadHands([&](const trainer::HandRecord&) { return ++hands, true; }, &reason))
        qWarning() << reason;
    return hands;
}

// Another program holding the history's lock until it is destroyed or Release is called.
class HistoryLock {
public:
    explicit HistoryLock(const QString& path)
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        holder.setDatabaseName(path);
        // A write lock: readers go on (WAL), every other writer waits.
        locked_ = holder.open() && QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~HistoryLock() { Release(); }
    HistoryLock(const HistoryLock&) = delete;
    HistoryLock& operator=(const HistoryLock&) = delete;
    bool Locked() const { return locked_; }
    void Release()
    {
        if (!QSqlDatabase::contains(Name))
            return;
        QSqlQuery(QSqlDatabase::database(Name)).exec(QStringLiteral("ROLLBACK"));
        QSqlDatabase::database(Name).close();
        QSqlDatabase::removeDatabase(Name);
    }

private:
    static constexpr const char* Name = "lock holder";
    bool locked_ = false;
};

unsigned HeldOnScreen(QWidget& window)
{
    unsigned held = 0;
    const QList<CardView*> cards = window.findChildren<CardView*>();
    for (int k = 0; k < cards.size(); ++k)
        held |= cards[k]->IsHeld() ? 1u << k : 0u;
    return held;
}

// Every hand of the history at `path`, oldest first; none when it cannot be read.
std::vector<trainer::HandRecord> RecordedHands(const QString& path)
{
    trainer::HistoryStore store(path);
    QString reason;
    std::vector<trainer::HandRecord> recorded;
    if (!store.OpenToRead(&reason) || !store.ReadHands(
                                          [&](const trainer::HandRecord& hand) {
                                              recorded.push_back(hand);
                                              return true;
                                          },
                                          &reason))
        qWarning() << "the history cannot be read:" << reason;
    return recorded;
}

// The interface in Japanese while it lives, when asked for, and English again after.
class Language {
public:
    explicit Language(bool japanese)
    {
        if (!japanese)
            return;
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        installed_ = InstallTranslations(&owner_);
    }
    ~Language() { QLocale::setDefault(QLocale::c()); }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;
    // Whether the translation asked for was found.
    bool Installed() const noexcept { return installed_; }

private:
    QObject owner_;  // the translators, removed with it
    bool installed_ = true;
};

// A test's rows in each language: a column "japanese", false then true.
void AddLanguageRows()
{
    QTest::addColumn<bool>("japanese");
    QTest::newRow("English") << false;
    QTest::newRow("Japanese") << true;
}

// The letter Alt reaches a control by: the one after a single '&' ("&&" is an ampersand).
QChar MnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toUpper();
        ++i;
    }
    return {};
}

// "P: &Previous Hand, &Print" for each letter two of these texts share.
QStringList SharedMnemonics(const QStringList& texts)
{
    std::map<QChar, QStringList> byLetter;
    for (const QString& text : texts)
        if (const QChar letter = MnemonicOf(text); !letter.isNull())
            byLetter[letter].append(text);
    QStringList shared;
    for (const auto& [letter, owners] : byLetter)
        if (owners.size() > 1)
            shared.append(QStringLiteral("%1: %2").arg(letter).arg(owners.join(QStringLiteral(", "))));
    return shared;
}

// What Alt reaches in the window: the menu bar's titles, and the buttons and labelled fields of
// the window and of its docks, which share its keys while docked.
QStringList WindowMnemonicTexts(MainWindow& window)
{
    QStringList texts;
    for (const QAction* action : window.menuBar()->actions())
        texts.append(action->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (!qobject_cast<const QMenu*>(button->window()))
            texts.append(button->text());
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy())
            texts.append(label->text());
    return texts;
}

}  // namespace

class TrainerWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    bool toldWhere_ = false;  // a message box, answered from a timer, named the file written
    QString HistoryPath() const { return folder_.filePath(QStringLiteral("history.sqlite")); }
    // The statistics file of earlier versions, beside the history.
    QString StatisticsPath() const { return folder_.filePath(QStringLiteral("statistics.json")); }

    void Show(MainWindow& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

private slots:
    void init()
    {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(HistoryPath() + suffix);
        QFile::remove(StatisticsPath());
    }

    void keysHoldAndDrawAndShowTheFeedback()
    {
        MainWindow window(42, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Practice);
        QTest::keyClick(&window, Qt::Key_1);
        QTest::keyClick(&window, Qt::Key_3);
        QTest::keyClick(&window, Qt::Key_3);
        QTest::keyClick(&window, Qt::Key_5);
        QCOMPARE(HeldOnScreen(window), 0b10001u);
        QCOMPARE(window.GetSession().Held(), 0b10001u);

        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(window.GetSession().GetPhase(), trainer::Session::Phase::Drawn);
        auto* feedback = window.findChild<trainer::FeedbackPanel*>();
        QVERIFY(feedback && feedback->isVisible());
        const trainer::HoldGrade grade = window.GetSession().LastOutcome().grade;
        auto* verdict = Named<QLabel>(window, QStringLiteral("Verdict"));
        QVERIFY(verdict);
        QVERIFY(verdict->text().startsWith(grade.right ? QStringLiteral("Right") : QStringLiteral("Mistake")));
        QVERIFY(!Named<QLabel>(window, QStringLiteral("Final hand"))->text().isEmpty());
        QCOMPARE(window.GetSession().SessionStatistics().hands, 1);
        // Held cards stay held on screen; keys no longer change anything once drawn.
        QTest::keyClick(&window, Qt::Key_2);
        QCOMPARE(HeldOnScreen(window), 0b10001u);

        // Space deals the next hand: nothing held, no verdict.
        QTest::keyClick(&window, Qt::Key_Space);
        QCOMPARE(window.GetSession().GetPhase(), trainer::Session::Phase::Holding);
        QCOMPARE(HeldOnScreen(window), 0u);
        QVERIFY(verdict->text().isEmpty());
        // The draw was recorded for all time, a moment after it.
        QTRY_VERIFY([this] {
            trainer::HistoryStore store(HistoryPath());
            store.Open();
            return store.AllTime().hands == 1;
        }());
        // The next window reads it on the first turn of its event loop, after its first paint.
        MainWindow again(43, HistoryPath());
        QCOMPARE(again.AllTimeStatistics().hands, 0);
        QTRY_COMPARE(again.AllTimeStatistics().hands, 1);
        QCOMPARE(again.GetSession().SessionStatistics().hands, 0);
    }

    // Each hand is in the history when its feedback is laid out, before the event loop turns
    // again: a crash (or a kill) right after a draw loses nothing that was shown.
    void aHandIsOnDiskWhenItsFeedbackIsShown()
    {
        MainWindow window(44, HistoryPath());
        Show(window);
        for (std::size_t hand = 1; hand <= 12; ++hand) {
            QTest::keyClick(&window, Qt::Key_Return);  // draw
            QCOMPARE(HandsOnDisk(HistoryPath()), hand);
            QTest::keyClick(&window, Qt::Key_Return);  // next deal
        }
    }

    // A history another program holds: the window opens and plays on (the hands wait in memory,
    // said once), writes them when it is free without another draw, and a quit after it went
    // free keeps what is left.
    void handsWaitWhileAnotherProgramHoldsTheHistory()
    {
        {
            trainer::HistoryStore store(HistoryPath());
            store.Open();  // the history exists, as it does after a first session
        }
        HistoryLock lock(HistoryPath());
        QVERIFY(lock.Locked());
        MainWindow window(45, HistoryPath());
        Show(window);
        QTRY_VERIFY(window.StartupNotice().contains(QStringLiteral("in use by another program")));
        for (int hand = 0; hand < 3; ++hand) {
            QTest::keyClick(&window, Qt::Key_Return);
            QTest::keyClick(&window, Qt::Key_Return);
        }
        QCOMPARE(window.AllTimeStatistics().hands, 3);  // counted while they wait
        lock.Release();
        QTRY_COMPARE(HandsOnDisk(HistoryPath()), 3u);  // the retry, with no draw to trigger it

        HistoryLock again(HistoryPath());
        QVERIFY(again.Locked());
        for (int hand = 0; hand < 2; ++hand) {
            QTest::keyClick(&window, Qt::Key_Return);
            QTest::keyClick(&window, Qt::Key_Return);
        }
        again.Release();
        QVERIFY(window.close());  // no question: the quit writes them
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(HandsOnDisk(HistoryPath()), 5u);
    }

    // Hands that still cannot be written at quit: the player is told and may save them as CSV
    // (and is told where they went), or play on.
    void aQuitOffersToSaveTheHandsThatCannotBeWritten()
    {
        {
            trainer::HistoryStore store(HistoryPath());
            store.Open();
        }
        HistoryLock lock(HistoryPath());
        QVERIFY(lock.Locked());
        MainWindow window(46, HistoryPath());
        Show(window);
        for (int hand = 0; hand < 2; ++hand) {
            QTest::keyClick(&window, Qt::Key_Return);
            QTest::keyClick(&window, Qt::Key_Return);
        }
        const QString csv = folder_.filePath(QStringLiteral("unsaved.csv"));
        QFile::remove(csv);
        const auto answer = [this, csv](QMessageBox::StandardButton button) {
            QTimer::singleShot(0, this, [this, button, csv] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                QVERIFY(box->text().contains(QStringLiteral("2 hand")));
                // Then the file dialog, when asked for: the file is chosen and the dialog accepted;
                // then where they went is said.
                if (button == QMessageBox::Save)
                    QTimer::singleShot(0, this, [this, csv] {
                        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                        QVERIFY(dialog);
                        dialog->selectFile(csv);
                        QTimer::singleShot(0, this, [this, csv] {
                            auto* said = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                            QVERIFY(said);
                            toldWhere_ = said->text().contains(QDir::toNativeSeparators(csv));
                            said->accept();
                        });
                        static_cast<QDialog*>(dialog)->accept();
                    });
                box->button(button)->click();
            });
        };
        answer(QMessageBox::Cancel);
        QVERIFY(!window.close());  // played on
        answer(QMessageBox::Save);
        toldWhere_ = false;
        QVERIFY(window.close());
        QVERIFY(toldWhere_);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 4);  // the header, two hands and the empty end
        QVERIFY(lines[0].startsWith("time,mode,tier,seed,deal,dealt,"));
    }

    // A notice about the history says in the player's words what happened to which file, never
    // the driver's text; in Japanese too.
    void aHistoryNoticeSaysWhatHappenedToWhichFile()
    {
        using Cause = trainer::StoreNotice::Cause;
        using Kind = trainer::StoreNotice::Kind;
        const QString path = QStringLiteral("/somewhere/history.sqlite");
        const QString driver = QStringLiteral("Unable to fetch row disk I/O error");
        const std::pair<Cause, QString> cases[] = {
            {Cause::Busy, QStringLiteral("another program")},  {Cause::Full, QStringLiteral("the disk is full")},
            {Cause::ReadOnly, QStringLiteral("read-only")},     {Cause::NoFolder, QStringLiteral("folder cannot be made")},
            {Cause::NotAFile, QStringLiteral("a folder or a device")},
            {Cause::Inaccessible, QStringLiteral("permissions")}};
        for (const auto& [cause, words] : cases)
            for (const Kind kind : {Kind::Unavailable, Kind::Busy, Kind::WriteFailed}) {
                const QString text = MainWindow::NoticeText({kind, path, {}, driver, cause});
                QVERIFY2(text.contains(path) && !text.contains(QStringLiteral("Unable to fetch row")), qPrintable(text));
                if (kind != Kind::Busy)
                    QVERIFY2(text.contains(words), qPrintable(text));
            }
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        {
            QObject owner;
            QVERIFY(InstallTranslations(&owner));
            for (const auto& [cause, words] : cases)
                QVERIFY(!MainWindow::CauseText({Kind::Unavailable, path, {}, driver, cause}).contains(words));
        }
        QLocale::setDefault(QLocale::c());

        // A read-only history, for real: said once, in those words, and played on.
        {
            trainer::HistoryStore store(HistoryPath());
            store.Open();
        }
        const QFile::Permissions permissions = QFile::permissions(HistoryPath());
        QVERIFY(QFile::setPermissions(HistoryPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        {
            MainWindow window(47, HistoryPath());
            Show(window);
            QTRY_VERIFY(window.StartupNotice().contains(QStringLiteral("read-only")));
            QVERIFY(window.StartupNotice().contains(HistoryPath()));
            auto* notice = Named<QLabel>(window, QStringLiteral("Notice"));
            QVERIFY(notice);
            for (int hand = 0; hand < 3; ++hand) {
                QTest::keyClick(&window, Qt::Key_Return);
                QTest::keyClick(&window, Qt::Key_Return);
            }
            QCOMPARE(notice->text(), window.StartupNotice());  // nothing more was said
            QVERIFY(window.close());  // no question: the player was told nothing is saved
        }
        QVERIFY(!QFile::exists(HistoryPath() + QStringLiteral("-wal")));
        QVERIFY(!QFile::exists(HistoryPath() + QStringLiteral("-shm")));
        QVERIFY(QFile::setPermissions(HistoryPath(), permissions));
    }

    void clicksHoldAndTheButtonDraws()
    {
        MainWindow window(7, HistoryPath());
        Show(window);
        const QList<CardView*> cards = window.findChildren<CardView*>();
        QCOMPARE(cards.size(), 5);
        QTest::mouseClick(cards[1], Qt::LeftButton);
        QTest::mouseClick(cards[3], Qt::LeftButton);
        QCOMPARE(window.GetSession().Held(), 0b01010u);
        QVERIFY(cards[1]->IsHeld() && !cards[0]->IsHeld());
        QAbstractButton* draw = Named<QAbstractButton>(window, QStringLiteral("Draw or next deal"));
        QVERIFY(draw);
        QTest::mouseClick(draw, Qt::LeftButton);
        QCOMPARE(window.GetSession().GetPhase(), trainer::Session::Phase::Drawn);
        QCOMPARE(window.GetSession().LastOutcome().hold, 0b01010u);
    }

    void aLessonStopsAWrongHoldAndMarksTheCardsAtLast()
    {
        MainWindow window(99, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Lesson);
        trainer::Session& session = window.GetSession();
        // A deal on which holding everything is wrong (most are).
        DealUntil(window, [](const trainer::Session& s) { return !trainer::GradeHold(s.Ranking(), 31u).right; });
        for (int position = 1; position <= 5; ++position)
            QTest::keyClick(&window, Qt::Key_0 + position);
        auto* prompt = Named<QLabel>(window, QStringLiteral("Prompt"));
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(session.GetPhase(), trainer::Session::Phase::Holding);
        QVERIFY(prompt->text().contains(QStringLiteral("Try again")));
        QVERIFY(!prompt->text().contains(QStringLiteral("chart says")));
        QTest::keyClick(&window, Qt::Key_Return);
        QVERIFY(prompt->text().contains(QStringLiteral("chart says")));
        QTest::keyClick(&window, Qt::Key_Return);
        unsigned hinted = 0;
        const QList<CardView*> cards = window.findChildren<CardView*>();
        for (int k = 0; k < 5; ++k)
            hinted |= cards[k]->IsHinted() ? 1u << k : 0u;
        QCOMPARE(hinted, session.Ranking().front().hold);
        // Holding the marked cards draws.
        for (int k = 0; k < 5; ++k)
            if (cards[k]->IsHeld() != cards[k]->IsHinted())
                QTest::mouseClick(cards[k], Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_Enter);
        QCOMPARE(session.GetPhase(), trainer::Session::Phase::Drawn);
        QVERIFY(!session.LastOutcome().grade.right);  // the first try is what counts
    }

    void aDrillDealsTheDrilledLinesDealsAndRecordsThemAsDrills()
    {
        MainWindow window(21, HistoryPath());
        Show(window);
        trainer::Session& session = window.GetSession();
        const std::int64_t before = session.DealNumber();
        QTest::keyClick(&window, Qt::Key_F9);
        QCOMPARE(session.GetMode(), trainer::Mode::Drill);
        // The hand not yet drawn to gives way to the drill's first.
        QCOMPARE(session.DealNumber(), before + 1);
        auto* prompt = Named<QLabel>(window, QStringLiteral("Prompt"));
        for (int hand = 0; hand < 5; ++hand) {
            // The prompt names the line that decides the deal on the table, and why it is drilled.
            const QString line = QStringLiteral("Drill on line %1:").arg(session.ChartDecision().rule + 1);
            QVERIFY2(prompt->text().startsWith(line), qPrintable(prompt->text()));
            QTest::keyClick(&window, Qt::Key_Return);
            QCOMPARE(session.LastRecord().mode, trainer::Mode::Drill);
            QTest::keyClick(&window, Qt::Key_Return);
        }
        window.SaveStatistics();
        QVERIFY(window.ExportHistoryTo(folder_.filePath(QStringLiteral("drill.csv"))));
        QFile csv(folder_.filePath(QStringLiteral("drill.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll().count(",drill,"), 5);
        window.SetMode(trainer::Mode::Practice);
    }

    // A change of tier starts a drill on the other chart; back on the first, the drill goes on with
    // new hands instead of dealing its first ones again.
    void aChangeOfTierNeverDealsTheDrillsHandsAgain()
    {
        MainWindow window(21, HistoryPath());
        Show(window);
        trainer::Session& session = window.GetSession();
        window.SetTier(odds::Tier::Beginner);
        const auto drillDeals = [&] {
            std::vector<odds::FiveCards> deals;
            for (int hand = 0; hand < 3; ++hand) {
                window.SetMode(trainer::Mode::Practice);
                window.SetMode(trainer::Mode::Drill);  // a drill deal in place of the one not drawn to
                deals.push_back(session.Dealt());
            }
            return deals;
        };
        const std::vector<odds::FiveCards> first = drillDeals();
        window.SetTier(odds::Tier::Expert);
        // The prompt no longer names the other chart's line for the deal on the table.
        const QString prompt = Named<QLabel>(window, QStringLiteral("Prompt"))->text();
        QVERIFY2(!prompt.contains(QStringLiteral("Drill on")), qPrintable(prompt));
        QVERIFY2(prompt.contains(QStringLiteral("Expert chart from the next deal")), qPrintable(prompt));
        drillDeals();
        window.SetTier(odds::Tier::Beginner);
        const std::vector<odds::FiveCards> again = drillDeals();
        QVERIFY(again != first);
        QVERIFY(again.front() != first.front());
        window.SetMode(trainer::Mode::Practice);
    }

    // The drill's prompt says why the line is drilled, from the player's history of it: the payout
    // given up per hand of the line, or that it was never missed and is explored now and then.
    void theDrillSaysWhyALineIsDrilled()
    {
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        const odds::Chart& beginner = charts.front().chart;
        {
            trainer::Session elsewhere(61, beginner, odds::Tier::Beginner);
            trainer::HistoryStore store(HistoryPath());
            store.Open();
            for (int hand = 0; hand < 150; ++hand, elsewhere.Deal()) {
                // Lines of even place always held best; the others held worst every other hand.
                const bool best = elsewhere.ChartDecision().rule % 2 == 0 || hand % 2 == 0;
                elsewhere.SetHeld(best ? elsewhere.Ranking().front().hold : elsewhere.Ranking().back().hold);
                QVERIFY(elsewhere.Draw());
                QVERIFY(store.Record(elsewhere.LastRecord()));
            }
        }
        trainer::HistoryStore reader(HistoryPath());
        reader.Open();
        const std::map<std::string, trainer::LineHistory> history = reader.LineHistories(trainer::ThisTableName(), odds::Tier::Beginner);

        MainWindow window(62, HistoryPath());
        Show(window);
        window.SetTier(odds::Tier::Beginner);
        trainer::Session& session = window.GetSession();
        auto* prompt = Named<QLabel>(window, QStringLiteral("Prompt"));
        bool sawMissed = false, sawNeverMissed = false;
        for (int deal = 0; deal < 200 && !(sawMissed && sawNeverMissed); ++deal) {
            window.SetMode(trainer::Mode::Practice);
            window.SetMode(trainer::Mode::Drill);  // a drill deal, nothing drawn: the history stays
            const auto found = history.find(beginner.RuleText(session.ChartDecision().rule));
            if (found == history.end())
                continue;
            const trainer::LineHistory& line = found->second;
            const QString text = prompt->text();
            if (line.missed == 0) {
                sawNeverMissed = true;
                QVERIFY2(text.contains(QStringLiteral("never missed in %1 played").arg(line.decided)), qPrintable(text));
            } else if (line.missed < line.decided) {
                sawMissed = true;
                const QString why = QStringLiteral("missed %1 of %2, %3 given up a hand")
                                        .arg(line.missed)
                                        .arg(line.decided)
                                        .arg(trainer::Wording::Number(line.givenUp / line.decided));
                QVERIFY2(text.contains(why), qPrintable(text + QStringLiteral(" / ") + why));
            }
        }
        QVERIFY(sawMissed && sawNeverMissed);
        window.SetMode(trainer::Mode::Practice);
    }

    void theProgressViewFollowsTheHandsPlayed()
    {
        MainWindow window(22, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Practice);
        QTest::keyClick(&window, Qt::Key_Return);
        QTest::keyClick(&window, Qt::Key_Return);
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        auto* view = window.findChild<trainer::ProgressView*>();
        QVERIFY(view && view->isVisible());
        QCOMPARE(view->GivenUpSeries()->count(), 1);  // one session so far
        // Its scale of the payout given up is ticked at round steps (1, 2, 2.5 or 5 times a power
        // of ten), above the highest point.
        {
            const QValueAxis* axis = view->GivenUpAxis();
            const double step = axis->max() / (axis->tickCount() - 1);
            const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
            QVERIFY2(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                         std::abs(mantissa - 2.5) < 1e-9 || std::abs(mantissa - 5) < 1e-9,
                     qPrintable(QString::number(step)));
            QVERIFY(axis->max() >= view->GivenUpSeries()->at(0).y());
        }
        auto* lines = Named<QTableWidget>(window, QStringLiteral("Progress by chart line"));
        QCOMPARE(lines->rowCount(), 1);
        QCOMPARE(lines->item(0, 1)->text(), QStringLiteral("1"));
        // The next draw shows in it, with the view left open beside the table.
        QTest::keyClick(&window, Qt::Key_Return);
        window.SaveStatistics();
        int hands = 0;
        for (int row = 0; row < lines->rowCount(); ++row)
            hands += lines->item(row, 1)->text().toInt();
        QCOMPARE(hands, 2);
    }

    void freePlayShowsNoFeedback()
    {
        MainWindow window(5, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Free);
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(window.GetSession().GetPhase(), trainer::Session::Phase::Drawn);
        QVERIFY(!window.findChild<trainer::FeedbackPanel*>()->isVisible());
        QCOMPARE(window.GetSession().SessionStatistics().hands, 1);
        window.SetMode(trainer::Mode::Practice);
    }

    void aBrokenStatisticsFileIsKeptAsideAndSaidOnce()
    {
        {
            QFile file(StatisticsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\x00\x01 not json", 11);
        }
        MainWindow window(3, HistoryPath());
        Show(window);
        // Said whole, in one place: a wrapping label that has room for all its lines even in the
        // narrowest window, not the status bar, which cuts a long message.
        auto* notice = Named<QLabel>(window, QStringLiteral("Notice"));
        QVERIFY(notice && notice->isVisible());
        QVERIFY(notice->text().contains(QStringLiteral("could not be read")));
        QVERIFY(notice->text().contains(QStringLiteral("statistics.json.unreadable-")));
        QVERIFY(notice->wordWrap());
        window.resize(window.minimumSizeHint());
        QTRY_COMPARE(window.size(), window.minimumSizeHint());
        QVERIFY(notice->height() >= notice->heightForWidth(notice->width()));
        QVERIFY(window.statusBar()->currentMessage().isEmpty());
        QCOMPARE(window.AllTimeStatistics().hands, 0);
        QVERIFY(!QFile::exists(StatisticsPath()));
        const QStringList aside = QDir(folder_.path()).entryList({QStringLiteral("statistics.json.unreadable-*")});
        QCOMPARE(aside.size(), 1);
        QTest::keyClick(&window, Qt::Key_Return);
        window.SaveStatistics();
        // The next start reads the history and says nothing.
        MainWindow next(4, HistoryPath());
        QTRY_COMPARE(next.AllTimeStatistics().hands, 1);
        QVERIFY(next.StartupNotice().isEmpty());
        QFile::remove(folder_.filePath(aside.first()));
    }

    void theHoldsShowTheBestAtTheTopAndMarkBothRows_data()
    {
        QTest::addColumn<bool>("poor");
        QTest::newRow("a poor hold") << true;
        QTest::newRow("the best hold") << false;
    }

    void theHoldsShowTheBestAtTheTopAndMarkBothRows()
    {
        QFETCH(bool, poor);
        MainWindow window(11, StatisticsPath());
        Show(window);
        window.SetMode(trainer::Mode::Practice);
        trainer::Session& session = window.GetSession();
        // A deal on which keeping all five is far down the list (most are).
        DealUntil(window, [](const trainer::Session& s) { return trainer::GradeHold(s.Ranking(), 31u).place >= 20; });
        const unsigned hold = poor ? 31u : session.Ranking().front().hold;
        session.SetHeld(hold);
        QTest::keyClick(&window, Qt::Key_Return);
        auto* table = Named<QTableWidget>(window, QStringLiteral("Holds of this deal"));
        QVERIFY(table && table->isVisible());
        // The best row is on screen, at the top.
        QCOMPARE(table->verticalScrollBar()->value(), 0);
        QVERIFY(table->viewport()->rect().contains(table->visualItemRect(table->item(0, 0))));
        int mineRow = -1;
        for (int row = 0; row < 32; ++row)
            if (session.Ranking()[static_cast<std::size_t>(row)].hold == hold)
                mineRow = row;
        QCOMPARE(mineRow == 0, !poor);
        const QBrush best = table->item(0, 1)->background();
        const QBrush mine = table->item(mineRow, 1)->background();
        QVERIFY(mine.style() != Qt::NoBrush);
        QVERIFY(table->item(mineRow, 1)->font().bold());
        if (poor) {
            QVERIFY(best.style() != Qt::NoBrush);
            QVERIFY(best.color() != mine.color());
            QVERIFY(!table->item(0, 1)->font().bold());
        }
        // Rows that are neither stay plain.
        for (int row = 1; row < 32; ++row)
            if (row != mineRow &&
                odds::CompareValue(session.Ranking()[static_cast<std::size_t>(row)], session.Ranking()[0]) != 0)
                QCOMPARE(table->item(row, 1)->background().style(), Qt::NoBrush);
        // Scrolled down by the player, the list shows its top again once the next deal clears it.
        table->scrollToBottom();
        QVERIFY(table->verticalScrollBar()->value() > 0);
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(table->verticalScrollBar()->value(), 0);
    }

    void aDoubleClickOnACardIsOneClick_data()
    {
        QTest::addColumn<bool>("withPress");
        QTest::newRow("press, release, double click, release") << true;
        QTest::newRow("a double click alone") << false;
    }

    void aDoubleClickOnACardIsOneClick()
    {
        QFETCH(bool, withPress);
        MainWindow window(12, StatisticsPath());
        Show(window);
        const QList<CardView*> cards = window.findChildren<CardView*>();
        if (withPress) {
            QTest::mousePress(cards[2], Qt::LeftButton);
            QTest::mouseRelease(cards[2], Qt::LeftButton);
            QTest::mouseDClick(cards[2], Qt::LeftButton);
            QTest::mouseRelease(cards[2], Qt::LeftButton);
        } else {
            QTest::mouseDClick(cards[2], Qt::LeftButton);
        }
        QCOMPARE(window.GetSession().Held(), 0b00100u);
        QVERIFY(cards[2]->IsHeld());
        // The next click releases it again.
        QTest::mouseClick(cards[2], Qt::LeftButton);
        QCOMPARE(window.GetSession().Held(), 0u);
    }

    void theWindowFitsASmallScreenAndTheCardsGrow()
    {
        MainWindow window(13, StatisticsPath());
        Show(window);
        QVERIFY(FitsASmallScreen(window));
        const QList<CardView*> cards = window.findChildren<CardView*>();
        window.resize(1024, 700);
        QTRY_COMPARE(window.width(), 1024);
        const int small = cards[0]->width();
        for (CardView* card : cards)
            QVERIFY(window.rect().contains(QRect(card->mapTo(&window, QPoint(0, 0)), card->size())));
        window.resize(1600, 1000);
        QTRY_COMPARE(window.width(), 1600);
        QVERIFY2(cards[0]->width() > small * 5 / 4,
                 qPrintable(QStringLiteral("%1 %2").arg(small).arg(cards[0]->width())));
        // The rounded corners show the window's background, not the table's green.
        const QImage card = cards[0]->grab().toImage();
        const QColor background = cards[0]->palette().color(QPalette::Window);
        for (const QPoint corner : {QPoint(4, 4), QPoint(card.width() - 5, 4)}) {
            const QColor pixel = card.pixelColor(corner);
            QVERIFY2(std::abs(pixel.red() - background.red()) < 8 && std::abs(pixel.green() - background.green()) < 8,
                     qPrintable(pixel.name()));
        }
    }

    // The feedback at its widest (five cards drawn to: every final hand has a row, beside the best
    // hold's column) keeps the window within 1024 x 700, in English and in Japanese.
    void theWindowFitsASmallScreenWithTheWhyTable_data()
    {
        QTest::addColumn<bool>("japanese");
        QTest::newRow("English") << false;
        QTest::newRow("Japanese") << true;
    }

    void theWindowFitsASmallScreenWithTheWhyTable()
    {
        QFETCH(bool, japanese);
        QObject owner;
        if (japanese) {
            QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
            QVERIFY(InstallTranslations(&owner));
        }
        MainWindow window(15, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Practice);
        DealUntil(window, [](const trainer::Session& s) { return s.Ranking().front().hold != 0u; });
        QTest::keyClick(&window, Qt::Key_Return);  // nothing held: five cards drawn to
        QCOMPARE(window.GetSession().LastOutcome().grade.hold, 0u);
        QLocale::setDefault(QLocale::c());
        QVERIFY(FitsASmallScreen(window));
    }

    void theStatisticsShowADashBeforeAnyHandAndFreePlayHidesTheHolds()
    {
        MainWindow window(14, StatisticsPath());
        Show(window);
        window.SetMode(trainer::Mode::Free);
        const QString dash = QStringLiteral("–");
        for (const char* row : {"Given up per hand", "Return realised", "Given up (expected)"})
            for (const char* column : {"Session", "All time"})
                QCOMPARE(Named<QLabel>(window, QStringLiteral("%1, %2").arg(row, column))->text(), dash);
        QVERIFY(!Named<QTableWidget>(window, QStringLiteral("Holds of this deal"))->isVisible());
        auto* mistakes = Named<QLabel>(window, QStringLiteral("Mistakes, Session"));
        // A hold that is a mistake: nothing counts it until the draw.
        window.GetSession().SetHeld(trainer::GradeHold(window.GetSession().Ranking(), 31u).right ? 0u : 31u);
        const bool mistake = !trainer::GradeHold(window.GetSession().Ranking(), window.GetSession().Held()).right;
        QCOMPARE(mistakes->text(), QStringLiteral("0"));
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(mistakes->text(), mistake ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY(Named<QLabel>(window, QStringLiteral("Return realised, Session"))->text() != dash);
        QVERIFY(!Named<QTableWidget>(window, QStringLiteral("Holds of this deal"))->isVisible());
        window.SetMode(trainer::Mode::Practice);
        QTest::keyClick(&window, Qt::Key_Return);
        QVERIFY(Named<QTableWidget>(window, QStringLiteral("Holds of this deal"))->isVisible());
    }

    void aResetAsksFirstAndClearsBothRecords()
    {
        MainWindow window(8, HistoryPath());
        Show(window);
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(window.AllTimeStatistics().hands, 1);
        for (const auto answer : {QMessageBox::Cancel, QMessageBox::Reset}) {
            // The question is modal: answer it once it is up.
            QTimer::singleShot(0, this, [answer] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                box->button(answer)->click();
            });
            window.ResetStatistics();
            const qint64 expected = answer == QMessageBox::Cancel ? 1 : 0;
            QCOMPARE(window.AllTimeStatistics().hands, expected);
            QCOMPARE(window.GetSession().SessionStatistics().hands, expected);
        }
        trainer::HistoryStore store(HistoryPath());
        store.Open();
        QCOMPARE(store.AllTime(), trainer::Statistics{});
    }

    // The reset offers the export first: the history is written to the file chosen, then cleared.
    void aResetOffersToExportTheHistoryFirst()
    {
        MainWindow window(18, HistoryPath());
        Show(window);
        for (int hand = 0; hand < 2; ++hand) {
            QTest::keyClick(&window, Qt::Key_Return);  // draw
            QTest::keyClick(&window, Qt::Key_Return);  // next deal
        }
        const QString csv = folder_.filePath(QStringLiteral("before-reset.csv"));
        QFile::remove(csv);
        bool asked = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            asked = true;
            QAbstractButton* exportFirst = nullptr;
            for (QAbstractButton* button : box->buttons())
                if (button->text().contains(QStringLiteral("Export")))
                    exportFirst = button;
            QVERIFY(exportFirst);
            // Then the file dialog: the file is chosen and the dialog accepted.
            QTimer::singleShot(0, this, [csv] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                QVERIFY(dialog->selectedFiles().constFirst().endsWith(QStringLiteral("tarvello-history.csv")));
                dialog->selectFile(csv);
                static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, which checks the name
            });
            exportFirst->click();
        });
        window.ResetStatistics();
        QVERIFY(asked);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 4);  // the header, two hands and the empty end
        QVERIFY(lines[0].startsWith("time,mode,tier,seed,deal,dealt,"));
        // Where it went, said after the reset.
        QVERIFY2(window.statusBar()->currentMessage().contains(QDir::toNativeSeparators(csv)),
                 qPrintable(window.statusBar()->currentMessage()));
        QCOMPARE(window.AllTimeStatistics().hands, 0);
        trainer::HistoryStore store(HistoryPath());
        store.Open();
        QCOMPARE(store.AllTime().hands, 0);
    }

    // The all-time column is the history's: what is in it at the start, and what another trainer
    // records meanwhile, counts.
    void theAllTimeStatisticsComeFromTheHistory()
    {
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        trainer::Session elsewhere(77, charts.front().chart, charts.front().tier);
        const auto playElsewhere = [&](trainer::HistoryStore& store, int hands) {
            for (int hand = 0; hand < hands; ++hand) {
                elsewhere.Draw();
                QVERIFY(store.Record(elsewhere.LastRecord()));
                elsewhere.Deal();
            }
        };
        trainer::HistoryStore other(HistoryPath());
        other.Open();
        playElsewhere(other, 5);

        MainWindow window(19, HistoryPath());
        Show(window);
        auto* allTimeHands = Named<QLabel>(window, QStringLiteral("Hands, All time"));
        QVERIFY(allTimeHands);
        QCOMPARE(allTimeHands->text(), QStringLiteral("5"));
        playElsewhere(other, 3);  // another trainer at the same time
        QTest::keyClick(&window, Qt::Key_Return);
        window.SaveStatistics();
        QCOMPARE(allTimeHands->text(), QStringLiteral("9"));
        QCOMPARE(Named<QLabel>(window, QStringLiteral("Hands, Session"))->text(), QStringLiteral("1"));
    }

    // The review from a history seeded through the store: the mistakes costliest or newest first,
    // of one line or all; the one chosen shows its feedback again, and "Play this deal again"
    // deals its five cards on the table, recorded as a replay, with a normal deal after it.
    // The window counts each drilled hand into the drill's plan as it is drawn: a line drilled again
    // in the same drill says how often it was missed here, not what the history said at its start.
    void theDrillCountsTheHandsDrawnInIt()
    {
        MainWindow window(47, HistoryPath());
        Show(window);
        window.SetTier(odds::Tier::Beginner);
        window.SetMode(trainer::Mode::Drill);
        trainer::Session& session = window.GetSession();
        auto* prompt = Named<QLabel>(window, QStringLiteral("Prompt"));
        std::map<int, std::pair<int, int>> played;  // line -> hands drawn, of them missed
        int checked = 0;
        for (int hand = 0; hand < 60 && checked < 4; ++hand) {
            const int line = session.ChartDecision().rule;
            const QString text = prompt->text();
            if (const auto found = played.find(line); found != played.end()) {
                const auto [decided, missed] = found->second;
                const QString why = missed == 0 ? QStringLiteral("never missed in %1 played").arg(decided)
                                                : QStringLiteral("missed %1 of %2,").arg(missed).arg(decided);
                QVERIFY2(text.contains(why), qPrintable(text + QStringLiteral(" / ") + why));
                ++checked;
            } else {
                QVERIFY2(text.contains(QStringLiteral("not played yet")), qPrintable(text));
            }
            // Worst and best by turns, so that both kinds of count are seen.
            session.SetHeld(hand % 2 ? session.Ranking().front().hold : session.Ranking().back().hold);
            QTest::keyClick(&window, Qt::Key_Return);
            QCOMPARE(session.LastRecord().mode, trainer::Mode::Drill);
            auto& [decided, missed] = played[line];
            ++decided;
            missed += session.LastRecord().Mistake() ? 1 : 0;
            QTest::keyClick(&window, Qt::Key_Return);
        }
        QCOMPARE(checked, 4);
        window.SetMode(trainer::Mode::Practice);
    }

    void theReviewListsTheMistakesAndPlaysOneAgain()
    {
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        std::vector<trainer::HandRecord> mistakes;
        {
            trainer::Session elsewhere(123, charts.front().chart, charts.front().tier);
            trainer::HistoryStore store(HistoryPath());
            store.Open();
            for (int hand = 0; hand < 30; ++hand) {
                // Two of three the worst hold, whose loss the ranking gives; the rest the best.
                const auto& ranking = elsewhere.Ranking();
                elsewhere.SetHeld(hand % 3 ? ranking.back().hold : ranking.front().hold);
                QVERIFY(elsewhere.Draw());
                trainer::HandRecord record = elsewhere.LastRecord();
                record.timeMs = 1'760'000'000'000 + hand * 60'000;
                QVERIFY(store.Record(record));
                if (record.Mistake())
                    mistakes.push_back(record);
                elsewhere.Deal();
            }
        }
        QVERIFY(mistakes.size() >= 15);
        const std::vector<trainer::HandRecord> newest(mistakes.rbegin(), mistakes.rend());
        std::vector<trainer::HandRecord> costliest = mistakes;
        std::stable_sort(costliest.begin(), costliest.end(), [](const auto& a, const auto& b) {
            return a.LossScaled() != b.LossScaled() ? a.LossScaled() > b.LossScaled() : a.timeMs > b.timeMs;
        });

        MainWindow window(31, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Practice);
        // Made when first opened: a start-up does without it.
        QVERIFY(!window.findChild<trainer::ReviewDock*>());
        QTest::keyClick(&window, Qt::Key_F8);
        auto* dock = window.findChild<trainer::ReviewDock*>();
        QVERIFY(dock);
        QTRY_VERIFY(dock->isVisible());
        // Beside the table where the screen has room for both, else a window of its own.
        QVERIFY(dock->isFloating() || window.frameGeometry().width() <= window.screen()->availableGeometry().width());
        auto* table = Named<QTableView>(*dock, QStringLiteral("Mistakes"));
        QVERIFY(table);
        auto* model = qobject_cast<trainer::MistakeModel*>(table->model());
        QVERIFY(model);
        const auto rows = [&] {
            std::vector<trainer::HandRecord> hands;
            while (model->canFetchMore({}))
                model->fetchMore({});
            for (int row = 0; row < model->rowCount(); ++row)
                hands.push_back(model->Hand(row).hand);
            return hands;
        };
        QVERIFY(rows() == costliest);
        const trainer::HandRecord& top = costliest.front();
        QCOMPARE(model->index(0, trainer::MistakeModel::CostColumn).data().toString(),
                 trainer::Wording::Number(static_cast<double>(top.LossScaled()) / trainer::LossScale));
        QCOMPARE(model->index(0, trainer::MistakeModel::DealColumn).data().toString(),
                 trainer::Wording::HoldText(top.dealt, 31u));
        QCOMPARE(model->index(0, trainer::MistakeModel::HoldColumn).data().toString(),
                 trainer::Wording::HoldText(top.dealt, top.hold));
        QCOMPARE(model->index(0, trainer::MistakeModel::BestColumn).data().toString(),
                 trainer::Wording::HoldText(top.dealt, top.bestHold));
        QVERIFY(model->index(0, trainer::MistakeModel::LineColumn)
                    .data()
                    .toString()
                    .contains(QString::fromStdString(top.rule)));

        auto* order = Named<QComboBox>(*dock, QStringLiteral("Order"));
        auto* line = Named<QComboBox>(*dock, QStringLiteral("Chart line"));
        QVERIFY(order && line);
        order->setCurrentIndex(1);
        QVERIFY(rows() == newest);
        // Each line lists its own mistakes, as many as its entry says.
        QVERIFY(line->count() >= 2);
        for (int entry = 1; entry < line->count(); ++entry) {
            line->setCurrentIndex(entry);
            const std::vector<trainer::HandRecord> listed = rows();
            QVERIFY(!listed.empty());
            std::vector<trainer::HandRecord> expected;
            for (const trainer::HandRecord& hand : newest)
                if (hand.rule == listed.front().rule)
                    expected.push_back(hand);
            QVERIFY(listed == expected);
            QVERIFY(line->currentText().endsWith(QStringLiteral("(%1)").arg(expected.size())));
        }
        line->setCurrentIndex(0);
        order->setCurrentIndex(0);
        QCOMPARE(model->rowCount(), static_cast<int>(costliest.size()));

        // Chosen by a click: its feedback again, as its draw showed it.
        const trainer::HandRecord chosen = costliest[2];
        const QRect cell = table->visualRect(model->index(2, trainer::MistakeModel::DealColumn));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        auto* verdict = Named<QLabel>(*dock, QStringLiteral("Verdict"));
        QVERIFY(verdict);
        const trainer::Outcome outcome = trainer::OutcomeOf(chosen, charts.front().chart);
        QCOMPARE(verdict->text(), QStringLiteral("Mistake: hold %1 of 32.").arg(outcome.grade.place));
        // The hold kept then, on its small cards, named for a screen reader.
        const QList<trainer::HoldPicture*> pictures = dock->findChildren<trainer::HoldPicture*>();
        QVERIFY(std::any_of(pictures.begin(), pictures.end(), [&](const trainer::HoldPicture* picture) {
            return picture->accessibleName().contains(trainer::Wording::HoldText(chosen.dealt, chosen.hold));
        }));
        QVERIFY(!Named<QLabel>(*dock, QStringLiteral("Final hand"))->text().isEmpty());

        // Played again once the hand on the table is drawn: the same cards on the table, graded and
        // recorded as a replay.
        window.DrawOrDeal();
        QAbstractButton* again = nullptr;
        for (QAbstractButton* button : dock->findChildren<QAbstractButton*>())
            if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Play This Deal Again"))
                again = button;
        QVERIFY(again && again->isEnabled());
        QTest::mouseClick(again, Qt::LeftButton);
        trainer::Session& session = window.GetSession();
        QVERIFY(session.Replaying());
        QCOMPARE(session.GetPhase(), trainer::Session::Phase::Holding);
        QVERIFY(session.Dealt() == chosen.dealt);
        const QList<CardView*> cards = window.findChildren<CardView*>();
        QTest::mouseClick(cards[0], Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(session.GetPhase(), trainer::Session::Phase::Drawn);
        QCOMPARE(session.LastRecord().mode, trainer::Mode::Replay);
        QCOMPARE(session.LastRecord().hold, 1u);
        // The table's own feedback, not the review's.
        auto* tableVerdict = Named<QLabel>(window, QStringLiteral("Verdict"));
        QVERIFY(tableVerdict != verdict && tableVerdict->isVisible());
        QCOMPARE(tableVerdict->text().startsWith(QStringLiteral("Right")), session.LastOutcome().grade.right);
        QCOMPARE(session.SessionStatistics().hands, 2);
        QTest::keyClick(&window, Qt::Key_Return);  // the next deal is a normal one
        QVERIFY(!session.Replaying());
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(session.LastRecord().mode, trainer::Mode::Practice);
        window.SaveStatistics();
        const std::vector<trainer::HandRecord> recorded = RecordedHands(HistoryPath());
        QCOMPARE(recorded.size(), std::size_t{33});
        QCOMPARE(recorded[31].mode, trainer::Mode::Replay);
        QVERIFY(recorded[31].dealt == chosen.dealt);
        QCOMPARE(recorded[32].mode, trainer::Mode::Practice);

        // Closed again, it holds nothing and the window fits a small screen again.
        QTest::keyClick(&window, Qt::Key_F8);
        QTRY_VERIFY(!dock->isVisible());
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(window.minimumSizeHint().width() <= 960);
        QVERIFY(window.minimumSizeHint().height() <= 670);
    }

    // The chart line's verdict: the chart's own hold, another hold worth the same (following it
    // too), or a hold worth something else.
    // Two trainers on one account: each writes the one setting its player changes, when it is
    // changed, and nothing on quitting, so the other trainer's choice stays.
    void aTrainerWritesOnlyTheSettingsItsPlayerChanged()
    {
        const auto settingsText = [] {
            QFile file(QSettings().fileName());
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        const auto otherTrainerWrites = [](const QByteArray& text) {
            QFile file(QSettings().fileName());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
        };
        {
            MainWindow window(5, HistoryPath());
            Show(window);
            window.SetTier(odds::Tier::Beginner);
            window.SetMode(trainer::Mode::Practice);
            // Of another size than what this trainer wrote: it is read again, whatever the clock.
            otherTrainerWrites("[chart]\ntier=expert\n\n[play]\nmode=practice\n\n[other]\nkept=yes\n");
            window.SetMode(trainer::Mode::Lesson);
            QString text = settingsText();
            QVERIFY2(text.contains(QStringLiteral("tier=expert")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("mode=lesson")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("kept=yes")), qPrintable(text));
            otherTrainerWrites("[chart]\ntier=intermediate\n\n[play]\nmode=free\n");
            window.close();
        }
        QCOMPARE(settingsText(), QStringLiteral("[chart]\ntier=intermediate\n\n[play]\nmode=free\n"));
        QSettings settings;
        settings.setValue(QStringLiteral("chart/tier"), QStringLiteral("beginner"));
        settings.setValue(QStringLiteral("play/mode"), QStringLiteral("practice"));
    }

    // A hinted hand held worse than the best is listed in the review, marked, but the line's count
    // leaves it out as the statistics do.
    void theReviewMarksHintedHandsAndCountsThemApart()
    {
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        trainer::HandRecord mistake;
        {
            trainer::Session elsewhere(88, charts.front().chart, charts.front().tier);
            trainer::HistoryStore store(HistoryPath());
            store.Open();
            const std::string rule = charts.front().chart.RuleText(elsewhere.ChartDecision().rule);
            for (const bool hinted : {false, true}) {
                // The same line twice: its deal again, held worst, hinted the second time.
                elsewhere.DealGiven(elsewhere.Dealt());
                if (hinted)
                    QVERIFY(elsewhere.Hint());
                elsewhere.SetHeld(elsewhere.Ranking().back().hold);
                QVERIFY(elsewhere.Draw());
                QVERIFY(elsewhere.LastRecord().Mistake());
                QVERIFY(store.Record(elsewhere.LastRecord()));
                if (!hinted)
                    mistake = elsewhere.LastRecord();
            }
            QCOMPARE(store.AllTime().mistakes, 1);
        }
        MainWindow window(31, HistoryPath());
        Show(window);
        window.ShowReview(true);
        auto* dock = window.findChild<trainer::ReviewDock*>();
        QVERIFY(dock);
        auto* line = Named<QComboBox>(*dock, QStringLiteral("Chart line"));
        QCOMPARE(line->count(), 2);
        QVERIFY2(line->itemText(1).endsWith(QStringLiteral("(1)")), qPrintable(line->itemText(1)));
        auto* model = qobject_cast<trainer::MistakeModel*>(Named<QTableView>(*dock, QStringLiteral("Mistakes"))->model());
        QCOMPARE(model->rowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            const QString hold = model->index(row, trainer::MistakeModel::HoldColumn).data().toString();
            QCOMPARE(hold.endsWith(QStringLiteral("(hinted)")), model->Hand(row).hand.hinted);
        }
        window.ShowReview(false);
    }

    // An open review takes in each mistake as it is drawn, and only mistakes: a right hold leaves
    // its list as it was.
    void anOpenReviewShowsANewMistakeAtOnce()
    {
        MainWindow window(52, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Practice);
        window.ShowReview(true);
        auto* dock = window.findChild<trainer::ReviewDock*>();
        QVERIFY(dock);
        auto* model = qobject_cast<trainer::MistakeModel*>(Named<QTableView>(*dock, QStringLiteral("Mistakes"))->model());
        QVERIFY(model);
        QCOMPARE(model->rowCount(), 0);
        trainer::Session& session = window.GetSession();
        int mistakes = 0;
        for (int hand = 0; hand < 6; ++hand) {
            session.SetHeld(hand % 2 ? session.Ranking().front().hold : session.Ranking().back().hold);
            QTest::keyClick(&window, Qt::Key_Return);
            const trainer::HandRecord& drawn = session.LastRecord();
            mistakes += drawn.Mistake() ? 1 : 0;
            QCOMPARE(model->rowCount(), mistakes);
            bool listed = false;
            for (int row = 0; row < model->rowCount(); ++row)
                listed = listed || model->Hand(row).hand == drawn;
            QCOMPARE(listed, drawn.Mistake());
            QTest::keyClick(&window, Qt::Key_Return);
        }
        QVERIFY(mistakes >= 2);
        window.ShowReview(false);
    }

    // A deal asked for from the review while a hand is on the table waits for it: the hand is
    // played out and recorded, and the replay takes the place of the next deal, in a drill too.
    void aReplayWaitsForTheHandOnTheTable()
    {
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        trainer::Session elsewhere(77, charts.front().chart, charts.front().tier);
        elsewhere.SetHeld(0);
        QVERIFY(elsewhere.Draw());
        const trainer::HandRecord earlier = elsewhere.LastRecord();

        for (const trainer::Mode mode : {trainer::Mode::Practice, trainer::Mode::Drill}) {
            init();
            MainWindow window(58, HistoryPath());
            Show(window);
            window.SetMode(mode);
            trainer::Session& session = window.GetSession();
            const odds::FiveCards onTable = session.Dealt();
            QTest::keyClick(&window, Qt::Key_1);
            window.ReplayDeal(earlier);
            QVERIFY(!session.Replaying());
            QVERIFY(session.Dealt() == onTable);
            QCOMPARE(session.Held(), 1u);
            QVERIFY(Named<QLabel>(window, QStringLiteral("Prompt"))->text().contains(QStringLiteral("comes next")));
            QTest::keyClick(&window, Qt::Key_Return);
            QCOMPARE(session.GetPhase(), trainer::Session::Phase::Drawn);
            QVERIFY(session.LastRecord().dealt == onTable);
            QCOMPARE(session.LastRecord().hold, 1u);
            QTest::keyClick(&window, Qt::Key_Return);
            QVERIFY(session.Replaying());
            QVERIFY(session.Dealt() == earlier.dealt);
            QTest::keyClick(&window, Qt::Key_Return);
            QCOMPARE(session.LastRecord().mode, trainer::Mode::Replay);
            QTest::keyClick(&window, Qt::Key_Return);
            QVERIFY(!session.Replaying());
            window.SaveStatistics();
            const std::vector<trainer::HandRecord> recorded = RecordedHands(HistoryPath());
            QCOMPARE(recorded.size(), std::size_t{2});
            QVERIFY(recorded[0].dealt == onTable);
            QCOMPARE(recorded[0].mode, mode);
            QCOMPARE(recorded[1].mode, trainer::Mode::Replay);
            window.SetMode(trainer::Mode::Practice);
        }
    }

    // The previous draw's whole feedback after the next deal, by key and by button, without a
    // change to the current deal or its holds; a draw shows its own feedback again.
    void thePreviousHandIsShownAfterTheNextDeal()
    {
        MainWindow window(31, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Practice);
        trainer::Session& session = window.GetSession();
        QAction* previous = ActionWithKey(window, QKeySequence(Qt::Key_P));
        QVERIFY(previous && !previous->isEnabled());
        auto* feedback = window.findChild<trainer::FeedbackPanel*>();
        // Every text of the panel, the why table's rows shown and the cards its pictures keep.
        const auto feedbackTexts = [&] {
            QStringList texts;
            for (const QLabel* label : feedback->findChildren<QLabel*>())
                texts.append(label->isHidden() ? QStringLiteral("(hidden)") : label->text());
            for (const QWidget* picture : feedback->findChildren<trainer::HoldPicture*>())
                texts.append(picture->accessibleName());
            auto* holds = Named<QTableWidget>(window, QStringLiteral("Holds of this deal"));
            for (int row = 0; row < 32; ++row)
                texts.append(holds->item(row, 1)->text() + holds->item(row, 2)->text());
            return texts;
        };
        QTest::keyClick(&window, Qt::Key_2);
        QTest::keyClick(&window, Qt::Key_Return);
        const QStringList first = feedbackTexts();
        QVERIFY(!first.front().isEmpty());
        QTest::keyClick(&window, Qt::Key_Return);  // the next deal
        QTest::keyClick(&window, Qt::Key_4);
        const QStringList cards = CardsOnScreen(window);
        const odds::FiveCards dealt = session.Dealt();
        QVERIFY(Named<QLabel>(*feedback, QStringLiteral("Verdict"))->text().isEmpty());
        QVERIFY(previous->isEnabled());

        QTest::keyClick(&window, Qt::Key_P);
        QCOMPARE(feedbackTexts(), first);
        QVERIFY(feedback->title().contains(QStringLiteral("previous")));
        QCOMPARE(session.GetPhase(), trainer::Session::Phase::Holding);
        QCOMPARE(session.Dealt(), dealt);
        QCOMPARE(session.Held(), 0b01000u);
        QCOMPARE(HeldOnScreen(window), 0b01000u);
        QCOMPARE(CardsOnScreen(window), cards);
        QTest::keyClick(&window, Qt::Key_P);  // back to this deal: no feedback yet
        QVERIFY(Named<QLabel>(*feedback, QStringLiteral("Verdict"))->text().isEmpty());
        QVERIFY(!feedback->title().contains(QStringLiteral("previous")));
        auto* button = feedback->findChild<QToolButton*>();
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(feedbackTexts(), first);

        // The draw shows its own hand; then the previous is the one before it.
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(session.LastOutcome().hold, 0b01000u);
        QVERIFY(!previous->isChecked());
        const QStringList second = feedbackTexts();
        QVERIFY(second != first);
        QTest::keyClick(&window, Qt::Key_P);
        QCOMPARE(feedbackTexts(), first);
        QTest::keyClick(&window, Qt::Key_P);
        QCOMPARE(feedbackTexts(), second);
        // Free play shows no feedback, nor the previous hand's.
        window.SetMode(trainer::Mode::Free);
        QVERIFY(!previous->isEnabled());
        window.SetMode(trainer::Mode::Practice);
    }

    // H in practice before the draw: the deciding chart line in the prompt, no card marked; the
    // hand is recorded as hinted, counted apart, and exported so. Not in a lesson, not once drawn.
    void theHintShowsTheChartLineAndIsRecorded()
    {
        MainWindow window(41, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Practice);
        trainer::Session& session = window.GetSession();
        auto* prompt = Named<QLabel>(window, QStringLiteral("Prompt"));
        QTest::keyClick(&window, Qt::Key_H);
        QVERIFY2(prompt->text().contains(trainer::Wording::RuleLine(session.CurrentChart(), session.ChartDecision())),
                 qPrintable(prompt->text()));
        for (const CardView* card : window.findChildren<CardView*>())
            QVERIFY(!card->IsHinted());
        QCOMPARE(session.Held(), 0u);
        // Another tier while the hint shows: the prompt names that chart's line.
        for (const odds::Tier tier : {odds::Tier::Expert, odds::Tier::Beginner}) {
            window.SetTier(tier);
            QVERIFY2(prompt->text().contains(trainer::Wording::RuleLine(session.CurrentChart(), session.ChartDecision())),
                     qPrintable(prompt->text()));
        }
        session.SetHeld(trainer::GradeHold(session.Ranking(), 31u).right ? 0u : 31u);  // a mistake, with a hint
        QTest::keyClick(&window, Qt::Key_Return);
        QVERIFY(session.LastRecord().hinted);
        QVERIFY(Named<QLabel>(window, QStringLiteral("Chart"))->text().contains(QStringLiteral("hint")));
        QCOMPARE(Named<QLabel>(window, QStringLiteral("Hinted hands, Session"))->text(), QStringLiteral("1"));
        QCOMPARE(Named<QLabel>(window, QStringLiteral("Mistakes, Session"))->text(), QStringLiteral("0"));
        QCOMPARE(Named<QLabel>(window, QStringLiteral("Given up per hand, Session"))->text(), QStringLiteral("–"));
        QAction* hint = ActionWithKey(window, QKeySequence(Qt::Key_H));
        QVERIFY(hint && !hint->isEnabled());

        QTest::keyClick(&window, Qt::Key_Return);  // the next deal, unhinted
        QVERIFY(hint->isEnabled());
        window.SetMode(trainer::Mode::Lesson);
        QVERIFY(!hint->isEnabled());
        QTest::keyClick(&window, Qt::Key_H);
        QVERIFY(!session.Hinted());
        session.SetHeld(session.Ranking().front().hold);
        QTest::keyClick(&window, Qt::Key_Return);
        QVERIFY(!session.LastRecord().hinted);
        window.SetMode(trainer::Mode::Practice);

        // In the history and in its export.
        const QString csv = folder_.filePath(QStringLiteral("hinted.csv"));
        QVERIFY(window.ExportHistoryTo(csv));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 4);
        const int column = lines[0].split(',').indexOf("hinted");
        QCOMPARE(column, 14);
        QCOMPARE(lines[1].split(',').at(column), QByteArray("yes"));
        QCOMPARE(lines[2].split(',').at(column), QByteArray("no"));
        trainer::HistoryStore store(HistoryPath());
        store.Open();
        QCOMPARE(store.AllTime().hinted, 1);
        QCOMPARE(store.AllTime().hands, 2);
    }

    // The chart stands beside the table: keys and clicks on the table still play while it is
    // open, even with the focus in the chart; it follows the tier and the player's record.
    void theChartBesideTheTableLeavesPlayGoing()
    {
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        MainWindow window(21, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Practice);
        window.SetTier(odds::Tier::Beginner);
        QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
        auto* chart = window.findChild<trainer::ChartView*>();
        QVERIFY(chart && chart->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
        auto* table = Named<QTableWidget>(*chart, QStringLiteral("Chart"));
        QVERIFY(table);
        QCOMPARE(table->rowCount(), charts[0].chart.RuleCount());
        // A rule wider than its column takes more lines, whole (the made hands, first, against "pair").
        const QList<QTableWidgetItem*> pairs = table->findItems(QStringLiteral("pair"), Qt::MatchExactly);
        QCOMPARE(pairs.size(), 1);
        const int pair = pairs.front()->row();
        QVERIFY(table->fontMetrics().horizontalAdvance(table->item(0, 1)->text()) > table->columnWidth(1));
        QTRY_VERIFY(table->rowHeight(0) >= 2 * table->rowHeight(pair) - 8);
        table->setFocus();
        QTRY_VERIFY(table->hasFocus());

        QTest::keyClick(table, Qt::Key_1);
        QTest::mouseClick(window.findChildren<CardView*>()[2], Qt::LeftButton);
        QCOMPARE(window.GetSession().Held(), 0b00101u);
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(window.GetSession().GetPhase(), trainer::Session::Phase::Drawn);
        QVERIFY(chart->isVisible());

        // The player's own record on the deciding line, once the hand is in the history.
        window.SaveStatistics();
        const int line = window.GetSession().LastOutcome().chart.rule;
        QCOMPARE(table->item(line, 5)->text(), QStringLiteral("1"));
        QCOMPARE(table->item(line, 6)->text(),
                 window.GetSession().LastRecord().Mistake() ? QStringLiteral("1") : QStringLiteral("0"));

        window.SetTier(odds::Tier::Expert);
        QCOMPARE(table->rowCount(), charts[2].chart.RuleCount());
        QCOMPARE(table->item(0, 1)->text(), QString::fromStdString(charts[2].chart.RuleText(0)));
        QVERIFY(chart->windowTitle().contains(QStringLiteral("Expert")));

        // Floating in a window of its own, it still leaves the keys to the game.
        chart->setFloating(true);
        QApplication::setActiveWindow(chart);
        QTRY_VERIFY(chart->isActiveWindow());
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Space);
        QCOMPARE(window.GetSession().GetPhase(), trainer::Session::Phase::Holding);

        // The same key hides it again.
        QApplication::setActiveWindow(&window);
        QTRY_VERIFY(window.isActiveWindow());
        QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(chart->isHidden());
    }

    // The export offers the documents folder, says in the status bar where it saved, and shows
    // why it could not: a folder where the file should be is one that not even root writes over.
    void aChartExportSaysWhereOrWhyNot()
    {
        MainWindow window(22, HistoryPath());
        Show(window);
        window.SetTier(odds::Tier::Beginner);
        window.ShowChart();
        auto* chart = window.findChild<trainer::ChartView*>();
        QVERIFY(chart);

        const QString inTheWay = folder_.filePath(QStringLiteral("folder.pdf"));
        QVERIFY(QDir().mkpath(inTheWay));
        QString shown;
        QTimer::singleShot(0, this, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->text();
            box->accept();
        });
        QVERIFY(!chart->ExportPdfTo(inTheWay));
        QVERIFY2(shown.contains(QDir::toNativeSeparators(inTheWay)), qPrintable(shown));
        QVERIFY(window.statusBar()->currentMessage().isEmpty());

        const QString pdf = folder_.filePath(QStringLiteral("beginner.pdf"));
        QFile::remove(pdf);
        QTimer::singleShot(0, this, [pdf] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            const QString offered = dialog->selectedFiles().constFirst();
            QCOMPARE(QFileInfo(offered).absolutePath(),
                     QFileInfo(trainer::ChartView::DefaultFolder()).absoluteFilePath());
            QCOMPARE(QFileInfo(offered).fileName(), QStringLiteral("tarvello-beginner-chart.pdf"));
            dialog->selectFile(pdf);
            static_cast<QDialog*>(dialog)->accept();
        });
        chart->ExportPdf();
        QVERIFY2(window.statusBar()->currentMessage().contains(QDir::toNativeSeparators(pdf)),
                 qPrintable(window.statusBar()->currentMessage()));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
    }

    // The keys of the views beside the table close what they opened, and open it again once it
    // was closed by its own button.
    void aViewsKeyClosesWhatItOpened_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("view");  // the dock's object name
        QTest::newRow("progress, Ctrl+P") << QKeySequence(Qt::CTRL | Qt::Key_P) << QStringLiteral("progress");
        QTest::newRow("chart, Ctrl+T") << QKeySequence(Qt::CTRL | Qt::Key_T) << QStringLiteral("chart");
        QTest::newRow("review, F8") << QKeySequence(Qt::Key_F8) << QStringLiteral("review");
        QTest::newRow("bankroll, Ctrl+B") << QKeySequence(Qt::CTRL | Qt::Key_B) << QStringLiteral("bankroll");
    }

    void aViewsKeyClosesWhatItOpened()
    {
        QFETCH(QKeySequence, key);
        QFETCH(QString, view);
        MainWindow window(23, HistoryPath());
        Show(window);
        QTest::keySequence(&window, key);
        auto* dock = window.findChild<QDockWidget*>(view);
        QVERIFY(dock);
        QTRY_VERIFY(dock->isVisible());
        QApplication::setActiveWindow(&window);
        QTest::keySequence(&window, key);
        QTRY_VERIFY(dock->isHidden());
        QTest::keySequence(&window, key);
        QTRY_VERIFY(dock->isVisible());
        dock->close();  // its own close button
        QTRY_VERIFY(dock->isHidden());
        QApplication::setActiveWindow(&window);
        QTest::keySequence(&window, key);
        QTRY_VERIFY(dock->isVisible());
    }

    // The mode stays on screen whatever is played, in both languages.
    void theModeIsAlwaysOnScreen_data()
    {
        QTest::addColumn<bool>("japanese");
        QTest::addColumn<QStringList>("names");  // practice, lesson, free play, drill
        QTest::newRow("English") << false
                                 << QStringList{QStringLiteral("Practice"), QStringLiteral("Lesson"),
                                                QStringLiteral("Free Play"), QStringLiteral("Drill")};
        QTest::newRow("Japanese") << true
                                  << QStringList{QStringLiteral("練習"), QStringLiteral("レッスン"),
                                                 QStringLiteral("フリープレイ"), QStringLiteral("ドリル")};
    }

    void theModeIsAlwaysOnScreen()
    {
        QFETCH(bool, japanese);
        QFETCH(QStringList, names);
        const Language language(japanese);
        QVERIFY(language.Installed());
        {
            MainWindow window(24, HistoryPath());
            Show(window);
            const Qt::Key keys[] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F9};
            for (int mode = 0; mode < 4; ++mode) {
                QTest::keyClick(&window, keys[mode]);
                auto* shown = Named<QLabel>(window, japanese ? QStringLiteral("モード") : QStringLiteral("Mode"));
                QVERIFY(shown);
                // Whether a hand is being held or drawn to, and with the views open.
                for (const bool drawn : {false, true}) {
                    QVERIFY(shown->isVisible());
                    QVERIFY2(shown->text().contains(names[mode]), qPrintable(shown->text()));
                    for (const QString& other : names)
                        QVERIFY2(other == names[mode] || !shown->text().contains(other), qPrintable(shown->text()));
                    if (!drawn)
                        window.DrawOrDeal();
                }
                window.DrawOrDeal();
            }
            window.ShowReview(true);
            window.ShowChart();
            QVERIFY(Named<QLabel>(window, japanese ? QStringLiteral("モード") : QStringLiteral("Mode"))->isVisible());
            window.SetMode(trainer::Mode::Practice);
        }
    }

    // The review at the width it opens with: every column in view without scrolling sideways, the
    // short ones whole, the chart line elided with the whole of it in its tooltip; each hand with
    // the time taken to decide. In both languages.
    void theReviewsColumnsAreReadableAtItsWidth_data()
    {
        QTest::addColumn<bool>("japanese");
        QTest::addColumn<QString>("took");  // 4,240 ms
        QTest::newRow("English") << false << QStringLiteral("4.2 s");
        QTest::newRow("Japanese") << true << QStringLiteral("4.2 秒");
    }

    void theReviewsColumnsAreReadableAtItsWidth()
    {
        QFETCH(bool, japanese);
        QFETCH(QString, took);
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        const std::int64_t decideTimes[] = {4'240, 850, 61'500, 12'000};
        {
            trainer::Session elsewhere(321, charts.back().chart, charts.back().tier);
            trainer::HistoryStore store(HistoryPath());
            store.Open();
            for (int hand = 0; hand < 12; ++hand) {
                if (hand == 5)
                    QVERIFY(elsewhere.Hint());  // marked in the hold's column
                elsewhere.SetHeld(elsewhere.Ranking().back().hold);
                QVERIFY(elsewhere.Draw());
                trainer::HandRecord record = elsewhere.LastRecord();
                record.decideMs = decideTimes[hand % 4];
                QVERIFY(store.Record(record));
                elsewhere.Deal();
            }
        }
        const Language language(japanese);
        QVERIFY(language.Installed());
        {
            MainWindow window(32, HistoryPath());
            Show(window);
            window.ShowReview(true);
            auto* dock = window.findChild<trainer::ReviewDock*>();
            QVERIFY(dock);
            QTRY_VERIFY(dock->isVisible());
            auto* table = Named<QTableView>(*dock, japanese ? QStringLiteral("ミス") : QStringLiteral("Mistakes"));
            QVERIFY(table);
            auto* model = qobject_cast<trainer::MistakeModel*>(table->model());
            QVERIFY(model && model->rowCount() >= 11);
            // A mistake chosen, as a player does, shows its feedback below and widens nothing.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualRect(model->index(0, trainer::MistakeModel::DealColumn)).center());
            QTest::qWait(50);
            // Every column shown in view, its heading whole and its texts whole on their row's lines;
            // what has no room is in each row's tooltip, all of it.
            const QFontMetrics metrics = table->fontMetrics();
            const QFontMetrics headerMetrics = table->horizontalHeader()->fontMetrics();
            int columns = 0;
            for (int column = 0; column < model->columnCount(); ++column) {
                if (table->isColumnHidden(column))
                    continue;
                const int width = table->columnWidth(column);
                columns += width;
                const QString heading = model->headerData(column, Qt::Horizontal).toString();
                QVERIFY2(headerMetrics.horizontalAdvance(heading) + 4 <= width, qPrintable(heading));
            }
            QVERIFY2(columns <= table->viewport()->width(),
                     qPrintable(QStringLiteral("%1 > %2").arg(columns).arg(table->viewport()->width())));
            QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
            // At this width, all but the chart line (elided or left out).
            for (int column = 0; column < trainer::MistakeModel::LineColumn; ++column)
                QVERIFY2(!table->isColumnHidden(column),
                         qPrintable(model->headerData(column, Qt::Horizontal).toString()));
            for (int row = 0; row < model->rowCount(); ++row) {
                const QString tip = model->index(row, 0).data(Qt::ToolTipRole).toString();
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QModelIndex index = model->index(row, column);
                    const QString text = index.data().toString();
                    QCOMPARE(index.data(Qt::ToolTipRole).toString(), tip);
                    QVERIFY2(tip.contains(model->headerData(column, Qt::Horizontal).toString() + QStringLiteral(": ") +
                                          text),
                             qPrintable(tip));
                    if (column == trainer::MistakeModel::LineColumn || table->isColumnHidden(column))
                        continue;
                    const QRect room(0, 0, table->columnWidth(column) - 4, 1000);
                    const QRect used = metrics.boundingRect(room, Qt::TextWordWrap, text);
                    const int lines = (used.height() + metrics.leading()) / metrics.lineSpacing();
                    QVERIFY2(
                        used.width() <= room.width() && lines * metrics.height() <= table->rowHeight(row),
                        qPrintable(
                            QStringLiteral("%1 in %2 x %3").arg(text).arg(room.width()).arg(table->rowHeight(row))));
                }
            }
            for (int row = 0; row < model->rowCount(); ++row)
                QCOMPARE(model->index(row, trainer::MistakeModel::TimeColumn).data().toString(),
                         trainer::MistakeModel::DecideText(model->Hand(row).hand.decideMs));
            bool sawTook = false;
            for (int row = 0; row < model->rowCount(); ++row)
                sawTook = sawTook || model->index(row, trainer::MistakeModel::TimeColumn).data().toString() == took;
            QVERIFY(sawTook);
            window.ShowReview(false);
        }
    }

    // No two controls that one key press could reach share a mnemonic: in the window with every
    // view open (and the draw button in both its states), in each menu and in each question the
    // window asks. In both languages.
    void noTwoControlsShareAMnemonic_data() { AddLanguageRows(); }

    void noTwoControlsShareAMnemonic()
    {
        QFETCH(bool, japanese);
        {
            trainer::HistoryStore store(HistoryPath());
            store.Open();
        }
        const Language language(japanese);
        QVERIFY(language.Installed());
        {
            MainWindow window(25, HistoryPath());
            Show(window);
            window.ShowReview(true);
            window.ShowChart();
            window.ShowProgress();
            std::map<QString, QStringList> scopes;  // what is reached together, by where
            scopes[QStringLiteral("window")] = WindowMnemonicTexts(window);
            window.DrawOrDeal();
            scopes[QStringLiteral("window, drawn")] = WindowMnemonicTexts(window);
            for (const QMenu* menu : window.findChildren<QMenu*>()) {
                QStringList& texts = scopes[QStringLiteral("menu ") + menu->title()];
                for (const QAction* action : menu->actions())
                    if (!action->isSeparator())
                        texts.append(action->text());
            }
            QVERIFY(scopes.size() >= 7);  // the window twice, five menus and a submenu

            // The questions: the reset's, and the quit's with hands that cannot be written.
            const auto buttonsOfTheQuestion = [this](const QString& scope, std::map<QString, QStringList>& into) {
                QTimer::singleShot(0, this, [scope, &into] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    QVERIFY(box);
                    for (const QAbstractButton* button : box->buttons())
                        into[scope].append(button->text());
                    box->button(QMessageBox::Cancel)->click();
                });
            };
            buttonsOfTheQuestion(QStringLiteral("the reset's question"), scopes);
            window.ResetStatistics();
            HistoryLock lock(HistoryPath());
            QVERIFY(lock.Locked());
            window.DrawOrDeal();
            window.DrawOrDeal();
            buttonsOfTheQuestion(QStringLiteral("the quit's question"), scopes);
            QVERIFY(!window.close());
            QCOMPARE(scopes[QStringLiteral("the reset's question")].size(), 3);
            QCOMPARE(scopes[QStringLiteral("the quit's question")].size(), 3);
            lock.Release();

            QStringList faults;
            for (const auto& [scope, texts] : scopes)
                if (const QStringList shared = SharedMnemonics(texts); !shared.isEmpty())
                    faults.append(scope + QStringLiteral(": ") + shared.join(QStringLiteral("; ")));
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(" / "))));
        }
    }

    // What a mistake gives up is one term in Japanese wherever it is said, and what it gives up per
    // hand another: every text of the translation that speaks of them, as the program shows it.
    void givenUpIsOneTermInJapanese()
    {
        struct Text {
            QByteArray context, source;
        };
        std::vector<Text> texts;
        QFile file(QStringLiteral(TRAINER_TRANSLATION));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QByteArray context;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText().toUtf8();
            else if (xml.name() == QLatin1String("source"))
                texts.push_back({context, xml.readElementText().toUtf8()});
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(texts.size() > 100);

        const Language language(true);
        QVERIFY(language.Installed());
        const QRegularExpression givenUp(QStringLiteral("\\b(given|gives) up\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
        const QRegularExpression perHand(QStringLiteral("\\b(given up|gives up|cost)\\b.*\\b(per|a) hand\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
        int perHandTexts = 0;
        for (const Text& text : texts) {
            const QString english = QString::fromUtf8(text.source);
            const QString japanese = QCoreApplication::translate(text.context.constData(), text.source.constData());
            if (perHand.match(english).hasMatch()) {
                ++perHandTexts;
                QVERIFY2(japanese.contains(QStringLiteral("1ハンドあたりの損失")),
                         qPrintable(english + " → " + japanese));
            } else if (givenUp.match(english).hasMatch()) {
                QVERIFY2(japanese.contains(QStringLiteral("損失")), qPrintable(english + " → " + japanese));
            }
        }
        QVERIFY(perHandTexts >= 5);  // the statistics, the progress, the chart, the drill and the lesson
    }

    void japaneseUnderAJapaneseLocale()
    {
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        QObject owner;
        QVERIFY(InstallTranslations(&owner));
        MainWindow window(1, HistoryPath());
        QCOMPARE(window.windowTitle(), QStringLiteral("Tarvello トレーナー"));
        QCOMPARE(window.menuBar()->actions().first()->text(), QStringLiteral("ゲーム(&G)"));
        window.ShowReview(true);
        QCOMPARE(window.findChild<trainer::ReviewDock*>()->windowTitle(), QStringLiteral("復習"));
        QCOMPARE(trainer::Wording::HandName(HandCode::RoyalFlush), QStringLiteral("ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ"));
        QCOMPARE(trainer::Wording::HandName(HandCode::FourCard), QStringLiteral("４カード"));
        QCOMPARE(trainer::Wording::HandName(HandCode::OnePair), QStringLiteral("１ペア"));
        // Qt's own texts follow (the standard buttons of the reset question).
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
        // A family of games and a hand of one, as the Game menu and the feedback name them.
        QCOMPARE(trainer::Wording::FamilyName("deuces wild"), QStringLiteral("デュースワイルド"));
        const odds::Game deuces(odds::PresetDefinition("deuces-wild-full-pay"));
        QCOMPARE(trainer::Wording::LineName(deuces, 1), QStringLiteral("４デュース"));
        // A preset's title, its family and its variant each translated, its payouts as they are.
        const std::pair<const char*, const char*> titles[] = {
            {"deuces-wild-full-pay", "フルペイ デュースワイルド"},
            {"jacks-or-better-9/6", "ジャックス・オア・ベター 9/6"},
            {"joker-poker-kings", "ジョーカーポーカー （キングス・オア・ベター）"},
            {"deuces-wild-not-so-ugly", "ノット・ソー・アグリー デュースワイルド"},
        };
        for (const auto& [name, title] : titles)
            QCOMPARE(trainer::Wording::GameTitle(odds::PresetDefinition(name)), QString::fromUtf8(title));
        QLocale::setDefault(QLocale::c());
    }

    // The Game menu offers every preset by family and a file of the player's own, and reads no
    // game until it is opened; this table is the one dealt until another is chosen.
    void theGameMenuOffersEveryPresetByFamily()
    {
        MainWindow window(5, HistoryPath());
        QMenu* choose = nullptr;
        for (QMenu* menu : window.findChildren<QMenu*>())
            if (menu->title() == QStringLiteral("Choose &Game"))
                choose = menu;
        QVERIFY(choose);
        QVERIFY(choose->isEmpty());
        emit choose->aboutToShow();
        QStringList families;
        int games = 0;
        for (QAction* action : choose->actions()) {
            if (action->menu()) {
                families.append(action->text());
                games += static_cast<int>(action->menu()->actions().size());
            } else if (!action->isSeparator()) {
                ++games;
            }
        }
        QCOMPARE(families, QStringList({"Jacks or Better", "Bonus Poker", "Bonus Poker Deluxe", "Double Bonus",
                                        "Double Double Bonus", "Triple Double Bonus", "Aces and Faces",
                                        "Deuces Wild", "Joker Poker"}));
        QCOMPARE(games, static_cast<int>(odds::Presets().size()) + 1);  // and the file of one's own
        QVERIFY(choose->actions().first()->isChecked());
        QCOMPARE(window.GetSession().GameName(), std::string("tarvello"));
        // What is no game is refused with a reason, and this table goes on.
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        QVERIFY(!window.ChooseGame(folder_.filePath(QStringLiteral("no-such-game.json"))));
        QCOMPARE(window.GetSession().GameName(), std::string("tarvello"));
    }

    // A history of this table's hands and deuces wild's (played on a one-line chart), mistakes
    // among them, as the store recorded them: each game's hands by its name.
    std::map<std::string, std::vector<trainer::HandRecord>> RecordTwoGames(const std::string& wildName)
    {
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        const auto deuces = std::make_shared<const odds::Game>(odds::PresetDefinition(wildName));
        const odds::Chart discard =
            odds::ParseChart("discard everything\n", "test.chart", odds::ChartGame::Of(*deuces), std::nullopt);
        std::map<std::string, std::vector<trainer::HandRecord>> played;
        trainer::HistoryStore store(HistoryPath());
        store.Open();
        trainer::Session table(71, charts.front().chart, odds::Tier::Beginner);
        trainer::Session wild(72, discard, odds::Tier::Beginner, trainer::Mode::Practice, deuces);
        for (int hand = 0; hand < 40; ++hand) {
            trainer::Session& session = hand % 3 ? table : wild;
            session.SetHeld(hand % 2 ? session.Ranking().front().hold : session.Ranking().back().hold);
            if (!session.Draw() || !store.Record(session.LastRecord()))
                return {};
            played[session.LastRecord().game].push_back(session.LastRecord());
            session.Deal();
        }
        return played;
    }

    // Over that history, every open view (statistics, chart dock, progress, review) counts the game
    // dealt alone, and says which; choosing the other game switches them all, and its drill is made
    // from its own hands.
    void everyViewCountsTheGameDealtAlone()
    {
        const std::string wildName = "deuces-wild-full-pay";
        const auto deuces = std::make_shared<const odds::Game>(odds::PresetDefinition(wildName));
        std::map<std::string, std::vector<trainer::HandRecord>> played = RecordTwoGames(wildName);
        QCOMPARE(played.size(), std::size_t{2});
        MainWindow window(73, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Practice);
        window.SetTier(odds::Tier::Beginner);
        window.ShowChart();
        window.ShowProgress();
        window.ShowReview(true);
        auto* chart = window.findChild<trainer::ChartView*>();
        auto* progress = window.findChild<trainer::ProgressView*>();
        auto* review = window.findChild<trainer::ReviewDock*>();
        const auto check = [&](const std::string& game, const QString& title) {
            const std::vector<trainer::HandRecord>& hands = played[game];
            int mistakes = 0, discards = 0, discardMisses = 0;
            for (const trainer::HandRecord& hand : hands) {
                mistakes += hand.Mistake() ? 1 : 0;
                discards += hand.rule == "discard everything" ? 1 : 0;
                discardMisses += hand.rule == "discard everything" && hand.Mistake() ? 1 : 0;
            }
            QCOMPARE(Named<QLabel>(window, QStringLiteral("Hands, All time"))->text(), QString::number(hands.size()));
            QCOMPARE(Named<QLabel>(window, QStringLiteral("Mistakes, All time"))->text(), QString::number(mistakes));
            // Every view shows the game dealt until told otherwise.
            for (QWidget* view : std::initializer_list<QWidget*>{window.findChild<trainer::StatisticsPanel*>(), chart, progress, review})
                QCOMPARE(Named<QComboBox>(*view, QStringLiteral("Game"))->currentText(), title);
            // Each dock as the player brings it forward, where docks share a place.
            chart->raise();
            auto* rules = Named<QTableWidget>(*chart, QStringLiteral("Chart"));
            const QList<QTableWidgetItem*> discardRow = rules->findItems(QStringLiteral("discard everything"), Qt::MatchExactly);
            QCOMPARE(discardRow.size(), 1);
            QCOMPARE(rules->item(discardRow.front()->row(), 5)->text(), QString::number(discards));
            QCOMPARE(rules->item(discardRow.front()->row(), 6)->text(), QString::number(discardMisses));
            window.findChild<QDockWidget*>(QStringLiteral("progress"))->raise();
            auto* lines = Named<QTableWidget>(*progress, QStringLiteral("Progress by chart line"));
            int progressHands = 0;
            for (int row = 0; row < lines->rowCount(); ++row) {
                progressHands += lines->item(row, 1)->text().toInt();
                // Every line is of the chosen tier, named by its place in the chart, not as another tier's.
                QVERIFY2(!lines->item(row, 0)->text().endsWith(QLatin1Char(')')), qPrintable(lines->item(row, 0)->text()));
            }
            QCOMPARE(progressHands, static_cast<int>(hands.size()));
            review->raise();
            auto* mistakesTable = Named<QTableView>(*review, QStringLiteral("Mistakes"));
            QTRY_COMPARE(mistakesTable->model()->rowCount(), mistakes);
            for (int row = 0; row < mistakes; ++row) {
                mistakesTable->setCurrentIndex(mistakesTable->model()->index(row, 0));
                QCOMPARE(review->Chosen()->hand.game, game);
            }
        };
        check(trainer::ThisTableName(), QStringLiteral("Tarvello"));

        QSignalSpy changed(&window, &MainWindow::GameChanged);
        QVERIFY(window.ChooseGame(QString::fromStdString(wildName)));
        QVERIFY(changed.wait(300'000));
        check(wildName, QString::fromStdString(deuces->Definition().title));

        // The drill deals the deuces chart's lines, and says what deuces hands alone say of them.
        trainer::HistoryStore reader(HistoryPath());
        reader.Open();
        const std::map<std::string, trainer::LineHistory> wildLines = reader.LineHistories(wildName, odds::Tier::Beginner);
        trainer::Session& session = window.GetSession();
        auto* prompt = Named<QLabel>(window, QStringLiteral("Prompt"));
        for (int deal = 0; deal < 20; ++deal) {
            window.SetMode(trainer::Mode::Practice);
            window.SetMode(trainer::Mode::Drill);
            QCOMPARE(session.GetMode(), trainer::Mode::Drill);
            const QString text = prompt->text();
            QVERIFY2(text.contains(QStringLiteral("Drill on line %1:").arg(session.ChartDecision().rule + 1)), qPrintable(text));
            const auto found = wildLines.find(session.CurrentChart().RuleText(session.ChartDecision().rule));
            if (found == wildLines.end())
                QVERIFY2(text.contains(QStringLiteral("not played yet")), qPrintable(text));
            else
                QVERIFY2(text.contains(QString::number(found->second.decided)), qPrintable(text));
        }
        window.SetMode(trainer::Mode::Practice);

        window.ChooseGame(QString::fromStdString(trainer::ThisTableName()));
        check(trainer::ThisTableName(), QStringLiteral("Tarvello"));
    }

    // Each view with a game box (statistics, chart, progress, review, bankroll) lists the games the
    // history holds, the one dealt first and chosen; another chosen there shows that game's hands and
    // charts (made for it off the window's thread), while the table deals on as it did. The charts
    // made serve when that game is dealt, and dealing a game brings every view back to it.
    void eachViewShowsTheGameChosenThere()
    {
        const std::string wildName = "deuces-wild-full-pay";
        const auto deuces = std::make_shared<const odds::Game>(odds::PresetDefinition(wildName));
        const QString wildTitle = QString::fromStdString(deuces->Definition().title);
        std::map<std::string, std::vector<trainer::HandRecord>> played = RecordTwoGames(wildName);
        QCOMPARE(played.size(), std::size_t{2});
        MainWindow window(74, HistoryPath());
        Show(window);
        window.SetMode(trainer::Mode::Practice);
        window.SetTier(odds::Tier::Beginner);
        window.ShowChart();
        window.ShowProgress();
        window.ShowReview(true);
        window.ShowBankroll();
        auto* statistics = window.findChild<trainer::StatisticsPanel*>();
        auto* chart = window.findChild<trainer::ChartView*>();
        auto* progress = window.findChild<trainer::ProgressView*>();
        auto* review = window.findChild<trainer::ReviewDock*>();
        auto* bankroll = window.findChild<trainer::BankrollView*>();
        auto* progressDock = window.findChild<QDockWidget*>(QStringLiteral("progress"));
        auto* mistakesTable = Named<QTableView>(*review, QStringLiteral("Mistakes"));
        auto* lines = Named<QTableWidget>(*progress, QStringLiteral("Progress by chart line"));
        auto* rules = Named<QTableWidget>(*chart, QStringLiteral("Chart"));
        const std::initializer_list<QWidget*> views{statistics, chart, progress, review, bankroll};
        const auto mistakesOf = [&](const std::string& game) {
            const std::vector<trainer::HandRecord>& hands = played[game];
            return static_cast<int>(std::count_if(hands.begin(), hands.end(), [](const auto& hand) { return hand.Mistake(); }));
        };
        const auto discardsOf = [&](const std::string& game) {
            const std::vector<trainer::HandRecord>& hands = played[game];
            return QString::number(std::count_if(hands.begin(), hands.end(),
                                                 [](const auto& hand) { return hand.rule == "discard everything"; }));
        };
        const auto discardsShown = [&] {
            const QList<QTableWidgetItem*> row = rules->findItems(QStringLiteral("discard everything"), Qt::MatchExactly);
            return row.size() == 1 ? rules->item(row.front()->row(), 5)->text() : QString();
        };
        const auto progressHands = [&] {
            int hands = 0;
            for (int row = 0; row < lines->rowCount(); ++row)
                hands += lines->item(row, 1)->text().toInt();
            return hands;
        };
        const auto allTimeHands = [&] { return Named<QLabel>(*statistics, QStringLiteral("Hands, All time"))->text(); };
        const auto bestPlay = [&] { return Named<QLabel>(*statistics, QStringLiteral("Return, best play, All time"))->text(); };
        const auto bankrollReturn = [&] {
            return bankroll->Figures().empty() ? -1.0 : static_cast<double>(bankroll->Figures().front().ret);
        };
        for (QWidget* view : views) {
            auto* box = Named<QComboBox>(*view, QStringLiteral("Game"));
            QCOMPARE(box->count(), 2);
            QCOMPARE(box->itemText(0), QStringLiteral("Tarvello"));
            QCOMPARE(box->itemText(1), wildTitle);
            QCOMPARE(box->currentIndex(), 0);
        }
        QCOMPARE(allTimeHands(), QString::number(played[trainer::ThisTableName()].size()));
        progressDock->raise();
        QCOMPARE(progressHands(), static_cast<int>(played[trainer::ThisTableName()].size()));
        review->raise();
        QTRY_COMPARE(mistakesTable->model()->rowCount(), mistakesOf(trainer::ThisTableName()));
        QVERIFY(QTest::qWaitFor([bankroll] { return !bankroll->Busy(); }, 60'000));
        const double tableReturn = odds::AnalyseGame(odds::Game(odds::PayRules{}), 2).ret;
        QCOMPARE(bankrollReturn(), tableReturn);

        // Deuces wild chosen in each: its own counts, its own charts and payouts.
        const double wildReturn = odds::AnalyseGame(*deuces, 2).ret;
        Named<QComboBox>(*statistics, QStringLiteral("Game"))->setCurrentIndex(1);
        QCOMPARE(allTimeHands(), QString::number(played[wildName].size()));
        QCOMPARE(bestPlay(), trainer::Wording::Number(wildReturn));
        chart->raise();
        Named<QComboBox>(*chart, QStringLiteral("Game"))->setCurrentIndex(1);
        QTRY_COMPARE_WITH_TIMEOUT(discardsShown(), discardsOf(wildName), 300'000);
        progressDock->raise();
        Named<QComboBox>(*progress, QStringLiteral("Game"))->setCurrentIndex(1);
        QCOMPARE(progressHands(), static_cast<int>(played[wildName].size()));
        review->raise();
        Named<QComboBox>(*review, QStringLiteral("Game"))->setCurrentIndex(1);
        QTRY_COMPARE(mistakesTable->model()->rowCount(), mistakesOf(wildName));
        QVERIFY(mistakesOf(wildName) > 0);
        // Graded again in deuces wild, whose charts the chart view had made, though it is not dealt.
        auto* reviewed = review->findChild<trainer::FeedbackPanel*>();
        for (int row = 0; row < mistakesTable->model()->rowCount(); ++row) {
            mistakesTable->setCurrentIndex(mistakesTable->model()->index(row, 0));
            QCOMPARE(review->Chosen()->hand.game, wildName);
            QCOMPARE(reviewed->title(), QStringLiteral("Feedback"));
            QVERIFY(Named<QLabel>(*reviewed, QStringLiteral("Verdict"))->text().startsWith(QStringLiteral("Mistake")));
        }
        bankroll->parentWidget()->raise();
        Named<QComboBox>(*bankroll, QStringLiteral("Game"))->setCurrentIndex(1);
        QTRY_VERIFY_WITH_TIMEOUT(!bankroll->Busy() && std::abs(bankrollReturn() - wildReturn) < 1e-12, 300'000);
        QCOMPARE(window.GetSession().GameName(), trainer::ThisTableName());
        // A hand drawn meanwhile is this table's: the views of deuces wild stay as they were.
        window.DrawOrDeal();
        QCOMPARE(allTimeHands(), QString::number(played[wildName].size()));
        QCOMPARE(Named<QComboBox>(*statistics, QStringLiteral("Game"))->currentText(), wildTitle);
        window.DrawOrDeal();

        // The charts the views made are those the game is dealt with: no waiting.
        QVERIFY(window.ChooseGame(QString::fromStdString(wildName)));
        QCOMPARE(window.GetSession().GameName(), wildName);
        // This table dealt again brings every view back to it.
        QVERIFY(window.ChooseGame(QString::fromStdString(trainer::ThisTableName())));
        for (QWidget* view : views)
            QCOMPARE(Named<QComboBox>(*view, QStringLiteral("Game"))->currentText(), QStringLiteral("Tarvello"));
        QCOMPARE(allTimeHands(), QString::number(played[trainer::ThisTableName()].size() + 1));
        chart->raise();
        QCOMPARE(discardsShown(), discardsOf(trainer::ThisTableName()));
        progressDock->raise();
        QCOMPARE(progressHands(), static_cast<int>(played[trainer::ThisTableName()].size()) + 1);
        review->raise();
        QTRY_VERIFY(mistakesTable->model()->rowCount() >= mistakesOf(trainer::ThisTableName()));
        bankroll->parentWidget()->raise();
        QTRY_VERIFY_WITH_TIMEOUT(!bankroll->Busy() && bankrollReturn() == tableReturn, 60'000);
    }

    // A hand of each family played in the window: the wild royal kept in deuces wild, the joker
    // with three aces in joker poker, four aces with a kicker in double double bonus. Each is
    // graded as the engine grades it in that game, pays the game's line, and the program's own
    // export names its game.
    void aHandOfEachFamilyIsGradedAndExportedWithItsGame()
    {
        const QString data = folder_.filePath(QStringLiteral("data"));
        const QString history = data + QStringLiteral("/tarvello/tarvello-trainer/history.sqlite");
        QVERIFY(QDir().mkpath(QFileInfo(history).absolutePath()));
        struct Case {
            const char* game;
            const char* dealt;
            unsigned hold;
            const char* line;
        };
        const Case cases[] = {
            {"deuces-wild-full-pay", "2C TS JS QS KS", 31u, "wild royal flush"},
            {"joker-poker-kings", "AS AH JK AD 7C", 0b01111u, ""},
            {"double-double-bonus-9/6", "AS AH AD AC 3D", 31u, "four aces with a 2-4 kicker"},
        };
        {
            MainWindow window(9, history);
            Show(window);
            window.SetMode(trainer::Mode::Practice);
            for (const Case& played : cases) {
                QSignalSpy changed(&window, &MainWindow::GameChanged);
                QVERIFY(window.ChooseGame(QString::fromLatin1(played.game)));
                // The charts are made off the window's thread; the table deals meanwhile.
                QVERIFY(changed.wait(300'000));
                trainer::Session& session = window.GetSession();
                QCOMPARE(session.GameName(), std::string(played.game));
                QVERIFY(window.windowTitle().contains(window.GameTitle()));
                const odds::Game& game = *session.GetGame();
                trainer::HandRecord hand;
                hand.game = played.game;
                hand.dealt = *trainer::ParseCardsText(played.dealt);
                QTest::keyClick(&window, Qt::Key_Return);  // the game's first deal, drawn to
                window.ReplayDeal(hand);
                QCOMPARE(session.Dealt(), hand.dealt);
                for (int position = 1; position <= 5; ++position)
                    if (played.hold >> (position - 1) & 1u)
                        QTest::keyClick(&window, static_cast<Qt::Key>(Qt::Key_0 + position));
                QTest::keyClick(&window, Qt::Key_Return);
                const trainer::Outcome& outcome = session.LastOutcome();
                const auto ranking = odds::AnalyseHand(hand.dealt, game);
                const trainer::HoldGrade expected = trainer::GradeHold(ranking, played.hold);
                QCOMPARE(outcome.grade.hold, played.hold);
                QCOMPARE(outcome.grade.place, expected.place);
                QCOMPARE(outcome.grade.ev, expected.ev);
                QCOMPARE(outcome.grade.bestEv, ranking.front().Ev());
                QCOMPARE(outcome.payout, static_cast<std::int32_t>(game.Pay(game.JudgeCards(outcome.final))));
                if (*played.line) {
                    QCOMPARE(game.LineName(outcome.line), std::string(played.line));
                    QVERIFY(Named<QLabel>(window, QStringLiteral("Final hand"))
                                ->text()
                                .startsWith(trainer::Wording::LineName(game, outcome.line)));
                }
                QCOMPARE(session.LastRecord().game, std::string(played.game));
                QTest::keyClick(&window, Qt::Key_Return);
            }
            // The review lists the mistakes of the game played alone (each game's first deal was
            // drawn to nothing), each graded again in it; the other games' wait for their game.
            window.ShowReview(true);
            auto* review = window.findChild<trainer::ReviewDock*>();
            auto* table = review->findChild<QTableView*>();
            auto* panel = review->findChild<trainer::FeedbackPanel*>();
            QTRY_VERIFY(table->model()->rowCount() > 0);
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                table->setCurrentIndex(table->model()->index(row, 0));
                const std::optional<trainer::StoredHand> chosen = review->Chosen();
                QVERIFY(chosen);
                QCOMPARE(chosen->hand.game, window.GetSession().GameName());
                QVERIFY(!panel->title().contains(QStringLiteral("choose that game")));
            }
        }
        QProcess exporter;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        exporter.setProcessEnvironment(environment);
        exporter.start(qEnvironmentVariable("TARVELLO_TRAINER"), {QStringLiteral("--export-history"), QStringLiteral("-")});
        QVERIFY(exporter.waitForFinished(60'000));
        QCOMPARE(exporter.exitCode(), 0);
        const QList<QByteArray> lines = exporter.readAllStandardOutput().split('\n');
        const QList<QByteArray> header = lines.first().trimmed().split(',');
        const qsizetype gameColumn = header.indexOf("game");
        const qsizetype dealtColumn = header.indexOf("dealt");
        QCOMPARE(gameColumn, header.size() - 1);
        for (const Case& played : cases) {
            qsizetype found = 0;
            // A rule may hold commas (quoted): the cards and the game are found by their places.
            const QByteArray dealt = QByteArray::fromStdString(trainer::CardsText(*trainer::ParseCardsText(played.dealt)));
            for (const QByteArray& line : lines) {
                const QList<QByteArray> fields = line.trimmed().split(',');
                if (fields.size() > dealtColumn && fields[dealtColumn] == dealt &&
                    line.trimmed().endsWith(',' + QByteArray(played.game)))
                    ++found;
            }
            QCOMPARE(found, 1);
        }
    }
};

int main(int argc, char* argv[])
{
    return RunWindowTest<TrainerWindowTest>(argc, argv);
}

#include "WindowTest.moc"
