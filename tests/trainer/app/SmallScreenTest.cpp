// The trainer's window on a 1024 x 700 screen (the offscreen platform, told that size, with its
// window frames): the review, the chart and the progress open beside the table, never over the
// cards or the menu bar; choosing mistakes in the review resizes nothing; the progress docked
// keeps the window and its feedback on the screen; in English and in Japanese.
#include "CardRow.h"
#include "ChartTable.h"
#include "ChartView.h"
#include "FeedbackPanel.h"
#include "MainWindow.h"
#include "MistakeModel.h"
#include "Named.h"
#include "ReviewDock.h"
#include "TextWrap.h"
#include "Translations.h"

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <optional>

using trainer::MainWindow;

namespace {

constexpr QSize ScreenSize(1024, 700);

QString Describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The widget, frame included, lies on the screen.
bool OnScreen(const QWidget& widget)
{
    const QRect screen = widget.screen()->availableGeometry();
    if (screen.contains(widget.frameGeometry()))
        return true;
    qWarning() << widget.windowTitle() << "stands at" << Describe(widget.frameGeometry()) << "on a screen of"
               << Describe(screen);
    return false;
}

QRect OnScreenRect(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// Mistakes of every kind in a history: the worst hold, five cards drawn to (the widest feedback),
// the best now and then; as another trainer would have written them.
void WriteMistakes(const QString& path)
{
    const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
    trainer::Session elsewhere(77, charts.front().chart, charts.front().tier);
    trainer::HistoryStore store(path);
    store.Open();
    for (int hand = 0; hand < 24; ++hand) {
        const auto& ranking = elsewhere.Ranking();
        const unsigned holds[] = {ranking.back().hold, 0u, ranking.front().hold, ranking[ranking.size() / 2].hold};
        elsewhere.SetHeld(holds[hand % 4]);
        QVERIFY(elsewhere.Draw());
        trainer::HandRecord record = elsewhere.LastRecord();
        record.timeMs = 1'760'000'000'000 + hand * 60'000;
        QVERIFY(store.Record(record));
        elsewhere.Deal();
    }
}

// The translation for the row's language, while the test runs.
class Language {
public:
    explicit Language(bool japanese)
    {
        if (japanese) {
            QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
            installed_ = InstallTranslations(&owner_);
        }
    }
    ~Language() { QLocale::setDefault(QLocale::c()); }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;
    bool Installed(bool japanese) const { return !japanese || installed_; }

private:
    QObject owner_;
    bool installed_ = false;
};

void AddLanguages()
{
    QTest::addColumn<bool>("japanese");
    QTest::newRow("English") << false;
    QTest::newRow("Japanese") << true;
}

// Lets the layouts settle: a size hint that changed reaches the window through posted events.
void Settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

}  // namespace

class SmallScreenTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::optional<Language> language_;
    std::unique_ptr<MainWindow> window_;
    QString HistoryPath() const { return folder_.filePath(QStringLiteral("history.sqlite")); }

    // The window in the row's language, shown and fitted to the screen; false when it is not.
    bool OpenWindow(std::uint32_t seed)
    {
        QFETCH(bool, japanese);
        language_.emplace(japanese);
        if (!language_->Installed(japanese))
            return false;
        window_ = std::make_unique<MainWindow>(seed, HistoryPath());
        window_->show();
        QApplication::setActiveWindow(window_.get());
        return QTest::qWaitForWindowActive(window_.get()) && QTest::qWaitFor([this] { return OnScreen(*window_); });
    }

private slots:
    void cleanup()
    {
        window_.reset();
        language_.reset();
    }

    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->size(), ScreenSize);
        WriteMistakes(HistoryPath());
    }

    void theReviewResizesNothingWhateverIsChosen_data() { AddLanguages(); }
    void theReviewResizesNothingWhateverIsChosen()
    {
        QVERIFY(OpenWindow(31));
        MainWindow& window = *window_;
        window.ShowReview(true);
        auto* dock = window.findChild<trainer::ReviewDock*>();
        QVERIFY(dock);
        QTRY_VERIFY(dock->isVisible());
        auto* table = dock->findChild<QTableView*>();
        QVERIFY(table && table->model()->rowCount() >= 8);
        Settle();
        const int width = dock->width();
        const QSize windowSize = window.size();
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            table->setCurrentIndex(table->model()->index(row, trainer::MistakeModel::DealColumn));
            Settle();
            QVERIFY(dock->Chosen());
            QCOMPARE(dock->width(), width);
            QCOMPARE(window.size(), windowSize);
            QVERIFY(OnScreen(window));
            QVERIFY(OnScreen(*dock));
        }
    }

    // Docked (beside the table, the only place it docks), the progress leaves the window on the
    // screen and the feedback of a draw whole.
    void theProgressDockedKeepsTheWindowOnTheScreen_data() { AddLanguages(); }
    void theProgressDockedKeepsTheWindowOnTheScreen()
    {
        QVERIFY(OpenWindow(32));
        MainWindow& window = *window_;
        window.SetMode(trainer::Mode::Practice);
        window.ShowProgress();
        auto* progress = window.findChild<QDockWidget*>(QStringLiteral("progress"));
        QVERIFY(progress && progress->isVisible());
        progress->setFloating(false);  // as a double click on its title does
        QTRY_VERIFY(!progress->isFloating());
        QTest::keyClick(&window, Qt::Key_Return);  // nothing held: the widest feedback
        Settle();
        QVERIFY(OnScreen(window));
        auto* feedback = window.centralWidget()->findChild<trainer::FeedbackPanel*>();
        QVERIFY(feedback && feedback->isVisible());
        QVERIFY2(feedback->height() >= feedback->minimumSizeHint().height(),
                 qPrintable(QStringLiteral("%1 of %2").arg(feedback->height()).arg(feedback->minimumSizeHint().height())));
        QVERIFY(window.centralWidget()->rect().contains(QRect(feedback->mapTo(window.centralWidget(), QPoint(0, 0)),
                                                                feedback->size())));
    }

    // Over the right column the chart is narrower than it wants: the rules still break between
    // words only, each word on a line of the column's width, and the figures scroll sideways.
    void theChartsRulesStayReadableInANarrowPlace_data() { AddLanguages(); }
    void theChartsRulesStayReadableInANarrowPlace()
    {
        QVERIFY(OpenWindow(34));
        MainWindow& window = *window_;
        window.ShowChart();
        auto* chart = window.findChild<trainer::ChartView*>();
        QVERIFY(chart);
        QTRY_VERIFY(chart->isVisible());
        Settle();
        QVERIFY(chart->width() < chart->sizeHint().width());
        auto* table = chart->findChild<QTableWidget*>();
        QVERIFY(table && table->rowCount() > 0);
        const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        const qreal line = table->columnWidth(trainer::ChartTable::RuleColumn) - 2 * margin;
        const QFontMetricsF metrics(table->font());
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString rule = table->item(row, trainer::ChartTable::RuleColumn)->text();
            for (const QString& piece : trainer::WrapText(rule, metrics, line))
                QVERIFY2(metrics.horizontalAdvance(piece) <= line,
                         qPrintable(QStringLiteral("\"%1\" of \"%2\" on a line of %3").arg(piece, rule).arg(line)));
        }
        QVERIFY(table->horizontalScrollBar()->maximum() > 0);
    }

    // Each view at its first showing: on the screen, clear of the cards and of the menu bar.
    void theViewsOpenBesideTheTable_data()
    {
        QTest::addColumn<bool>("japanese");
        QTest::addColumn<QString>("view");
        for (const bool japanese : {false, true})
            for (const char* view : {"review", "chart", "progress"})
                QTest::addRow("%s, %s", view, japanese ? "Japanese" : "English") << japanese << QString::fromLatin1(view);
    }
    void theViewsOpenBesideTheTable()
    {
        QFETCH(QString, view);
        QVERIFY(OpenWindow(33));
        MainWindow& window = *window_;
        const std::map<QString, std::function<QDockWidget*()>> open = {
            {QStringLiteral("review"),
             [&]() -> QDockWidget* {
                 window.ShowReview(true);
                 return window.findChild<trainer::ReviewDock*>();
             }},
            {QStringLiteral("chart"),
             [&]() -> QDockWidget* {
                 window.ShowChart();
                 return window.findChild<trainer::ChartView*>();
             }},
            {QStringLiteral("progress"),
             [&] {
                 window.ShowProgress();
                 return window.findChild<QDockWidget*>(QStringLiteral("progress"));
             }},
        };
        QDockWidget* dock = open.at(view)();
        QVERIFY(dock);
        QTRY_VERIFY(dock->isVisible());
        Settle();
        QVERIFY(OnScreen(window));
        QVERIFY(OnScreen(*dock));
        const QRect place = dock->isFloating() ? dock->frameGeometry() : OnScreenRect(*dock);
        auto* cards = window.findChild<trainer::CardRow*>();
        QVERIFY(cards);
        for (const auto& [what, rect] : {std::pair(QStringLiteral("cards"), OnScreenRect(*cards)),
                                         std::pair(QStringLiteral("menu bar"), OnScreenRect(*window.menuBar()))})
            QVERIFY2(!place.intersects(rect), qPrintable(QStringLiteral("%1 at %2 over the %3 at %4")
                                                             .arg(view, Describe(place), what, Describe(rect))));
    }
};

int main(int argc, char* argv[])
{
    // Settings go to a folder of the test's own, and the screen is a small one, as the platform's
    // configuration file says.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("HOME", config.path().toUtf8());
    QFile screens(config.filePath(QStringLiteral("offscreen.json")));
    if (!screens.open(QIODevice::WriteOnly) ||
        screens.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "small", "x": 0, "y": 0,
                          "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                          .arg(ScreenSize.width())
                          .arg(ScreenSize.height())
                          .toUtf8()) < 0)
        return 2;
    screens.close();
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(screens.fileName()).toUtf8());
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    SmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SmallScreenTest.moc"
