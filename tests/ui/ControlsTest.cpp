// The framework's controls on the offscreen platform: clicks, alignment, labels, images, the
// click dispatch's error handling, and forms (menu bar, position, modal display).
#include <QApplication>

#include "ErrorDisplay.h"
#include "Exception.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPanel.h"

#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

// One value for each mouse action that clicks() can play. DoubleClick stands for the double-click
// event together with the release after it, so a row that uses it adds no Release of its own.
enum Step { Press, Release, RightPress, RightRelease, DoubleClick };
struct Event {
    Step step;
    QPoint at;  // client coordinates of the form
};

// The QImage constructor leaves its pixels uninitialized, so the fill is what makes the contents
// defined.
QImage Filled(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

}  // namespace

// The test data table stores values by their meta type, so addColumn and QFETCH need this for a
// list of a local type. It has to stand outside the unnamed namespace and after the definition of
// Event.
Q_DECLARE_METATYPE(QList<Event>)

class ControlsTest : public QObject {
    Q_OBJECT

private:
    // A form with a panel (the click target) and a label lying over its lower right part.
    struct Scene {
        TForm form;
        TPanel* target;
        TLabel* cover;
        // Raised by the OnClick handler of target only; a click taken by cover leaves it as it is.
        int clicks = 0;
    };

    // Builds and shows a new scene for one test. The target covers x 10 to 69 and y 10 to 69, the
    // label x 40 to 119 and y 40 to 59, so they overlap from (40, 40) to (69, 59). The scene lives
    // on the heap because the click handler keeps its plain address, which stays the same when the
    // unique_ptr is handed to the caller.
    std::unique_ptr<Scene> MakeScene()
    {
        auto scene = std::make_unique<Scene>();
        scene->form.SetClientSize(200, 120);
        scene->target = new TPanel(&scene->form);
        scene->target->SetBounds(10, 10, 60, 60);
        // QCOMPARE returns from the lambda when the sender is wrong, so such a click is reported
        // as a failure and not counted.
        scene->target->OnClick = [s = scene.get()](TObject* sender) {
            QCOMPARE(sender, s->target);
            ++s->clicks;
        };
        scene->cover = new TLabel(&scene->form);
        // AutoSize goes off before the bounds and the caption are set: with it on, the caption
        // would resize the label, and the overlap with the target would depend on the font.
        scene->cover->SetAutoSize(false);
        scene->cover->SetBounds(40, 40, 80, 20);
        scene->cover->SetCaption(QStringLiteral("cover"));
        scene->form.show();
        // QVERIFY contains a plain return and cannot be used in a function that returns a value,
        // so a window that never appears ends the whole program here.
        if (!QTest::qWaitForWindowExposed(&scene->form))
            qFatal("the test window was not exposed");
        return scene;
    }

    // Mouse events sent to the window count from the form's own top left corner, while the tests
    // give client coordinates. The two differ by the height of the menu bar when a form has one.
    static QPoint InWindow(TForm& form, QPoint client) { return form.ClientArea()->mapTo(&form, client); }

private slots:
    void initTestCase()
    {
        // By default an error display is a test failure. A test that expects one sets its own hook
        // and calls this function again at its end.
        SetErrorDisplayHook([](const QString& caption, const QString& text) {
            QFAIL(qPrintable("unexpected error display: " + caption + ": " + text));
        });
    }

    void clicks_data()
    {
        QTest::addColumn<bool>("coverVisible");
        QTest::addColumn<QList<Event>>("events");
        QTest::addColumn<int>("clicks");
        // The first two points lie on the target and clear of the label, (150, 100) lies on
        // neither control, and (50, 50) lies on both, so the row's coverVisible decides who gets
        // the click there.
        const QPoint in(20, 20), alsoIn(65, 15), out(150, 100), underCover(50, 50);
        QTest::newRow("press and release inside") << false << QList<Event>{{Press, in}, {Release, alsoIn}} << 1;
        QTest::newRow("released outside") << false << QList<Event>{{Press, in}, {Release, out}} << 0;
        QTest::newRow("pressed outside") << false << QList<Event>{{Press, out}, {Release, in}} << 0;
        QTest::newRow("right button") << false << QList<Event>{{RightPress, in}, {RightRelease, in}} << 0;
        // The first press and release make the one click; the double-click event and its release
        // must add nothing.
        QTest::newRow("double click acts once")
            << false << QList<Event>{{Press, in}, {Release, in}, {DoubleClick, in}} << 1;
        QTest::newRow("two separate clicks")
            << false << QList<Event>{{Press, in}, {Release, in}, {Press, in}, {Release, in}} << 2;
        QTest::newRow("visible control on top takes it")
            << true << QList<Event>{{Press, underCover}, {Release, underCover}} << 0;
        QTest::newRow("beside the control on top") << true << QList<Event>{{Press, in}, {Release, in}} << 1;
        QTest::newRow("hidden control on top lets it through")
            << false << QList<Event>{{Press, underCover}, {Release, underCover}} << 1;
    }

    void clicks()
    {
        QFETCH(bool, coverVisible);
        QFETCH(QList<Event>, events);
        QFETCH(int, clicks);
        auto scene = MakeScene();
        // Set after the form is shown, so each row starts from the same exposed window and differs
        // only in whether the label can take the mouse.
        scene->cover->SetVisible(coverVisible);
        QWindow* window = scene->form.windowHandle();
        for (const Event& e : events) {
            const QPoint at = InWindow(scene->form, e.at);
            switch (e.step) {
            case Press:
                QTest::mousePress(window, Qt::LeftButton, {}, at);
                break;
            case Release:
                QTest::mouseRelease(window, Qt::LeftButton, {}, at);
                break;
            case RightPress:
                QTest::mousePress(window, Qt::RightButton, {}, at);
                break;
            case RightRelease:
                QTest::mouseRelease(window, Qt::RightButton, {}, at);
                break;
            case DoubleClick: {
                // The second half of a double click as the widget gets it from the X server: a
                // double-click event, then the release. Sent to the widget itself: the window
                // already counts the button as up and would take a second release for a move.
                QWidget* under = scene->form.childAt(at);
                // childAt gives null where no child lies, and it passes over hidden children, so
                // this also stops a row that aims a double click at empty ground.
                QVERIFY(under);
                // Events sent straight to a widget carry that widget's own coordinates. For the
                // target, whose corner is at client (10, 10), the client point (20, 20) becomes
                // (10, 10).
                const QPoint local = under->mapFrom(&scene->form, at);
                QTest::mouseDClick(under, Qt::LeftButton, {}, local);
                QTest::mouseRelease(under, Qt::LeftButton, {}, local);
                break;
            }
            }
        }
        QCOMPARE(scene->clicks, clicks);
    }

    // A quick double click as the window system reports it (press, release, press, release with
    // little time between) acts as one click.
    void doubleClickThroughTheWindow()
    {
        auto scene = MakeScene();
        // Unlike the table row in clicks(), nothing is built by hand here: Qt itself recognizes
        // the second press as a double click from its timing and position.
        QTest::mouseDClick(scene->form.windowHandle(), Qt::LeftButton, {}, InWindow(scene->form, {20, 20}));
        QCOMPARE(scene->clicks, 1);
    }

    void handlerErrorsAreShown_data()
    {
        QTest::addColumn<std::function<void()>>("thrower");
        // The text as the hook receives it: the message of the exception with a full stop added,
        // so "disk on fire" is shown as "disk on fire.".
        QTest::addColumn<QString>("text");
        // A lambda has a type of its own, while the column is declared as std::function<void()>;
        // the conversion is spelled out so that the value fits the column.
        QTest::newRow("the framework's error")
            << std::function<void()>([] { throw EFOpenError("ファイル X.BMP は開けません"); })
            << QStringLiteral("ファイル X.BMP は開けません.");
        QTest::newRow("any other std::exception")
            << std::function<void()>([] { throw std::runtime_error("disk on fire"); })
            << QStringLiteral("disk on fire.");
    }

    void handlerErrorsAreShown()
    {
        QFETCH(std::function<void()>, thrower);
        QFETCH(QString, text);
        SetApplicationTitle(QStringLiteral("Tarvello"));
        QStringList shown;
        SetErrorDisplayHook([&](const QString& caption, const QString& message) { shown << caption << message; });
        auto scene = MakeScene();
        // Counts before it throws, so that the count proves the handler ran even though it never
        // returns normally.
        scene->target->OnClick = [&](TObject*) {
            ++scene->clicks;
            thrower();
        };
        QTest::mouseClick(scene->form.windowHandle(), Qt::LeftButton, {}, InWindow(scene->form, {20, 20}));
        // Compared after the first click alone: one failure gives exactly one caption and one
        // text, the caption being the application title set above.
        QCOMPARE(shown, (QStringList{QStringLiteral("Tarvello"), text}));
        // The window goes on taking clicks.
        QTest::mouseClick(scene->form.windowHandle(), Qt::LeftButton, {}, InWindow(scene->form, {20, 20}));
        QCOMPARE(scene->clicks, 2);
        // Puts the failing hook back for the tests that follow; the one set above refers to the
        // local list.
        initTestCase();
    }

    void alignment()
    {
        TForm form;
        form.SetClientSize(300, 200);
        // The position (5, 5) is overwritten by the alignment. What survives of the given size is
        // the thickness: the height for top and bottom, the width for right, and nothing for
        // client.
        auto make = [&](int w, int h, TAlign align) {
            auto* panel = new TPanel(&form);
            panel->SetBounds(5, 5, w, h);
            panel->SetAlign(align);
            return panel;
        };
        // Created in an order other than the alignment order: the order is top, bottom, right,
        // client whatever the creation order.
        TPanel* client = make(10, 10, alClient);
        TPanel* right = make(50, 10, alRight);
        TPanel* bottom = make(10, 30, alBottom);
        TPanel* top = make(10, 20, alTop);
        // A panel without alignment inside the aligned one: its bounds count from its parent's
        // corner, so they stay the same however the parent moves or grows.
        TPanel* child = new TPanel(client);
        child->SetBounds(7, 9, 11, 13);
        // Grows the form and then shrinks it, so that sizes worked out from an earlier layout
        // would show. At 120 x 80 the bottom panel starts at y 50, the right one is (70, 20, 50,
        // 30), and the client panel gets what is left, (0, 20, 70, 30).
        for (QSize size : {QSize(300, 200), QSize(500, 350), QSize(120, 80)}) {
            form.SetClientSize(size.width(), size.height());
            const int w = size.width(), h = size.height();
            QCOMPARE(top->geometry(), QRect(0, 0, w, 20));
            QCOMPARE(bottom->geometry(), QRect(0, h - 30, w, 30));
            QCOMPARE(right->geometry(), QRect(w - 50, 20, 50, h - 50));
            QCOMPARE(client->geometry(), QRect(0, 20, w - 50, h - 50));
            QCOMPARE(child->geometry(), QRect(7, 9, 11, 13));
        }
    }

    void labelSizing()
    {
        TForm form;
        auto* label = new TLabel(&form);
        // Only the position matters here: AutoSize is left as the label has it from the start, and
        // the caption replaces the 5 x 5 size.
        label->SetBounds(30, 40, 5, 5);
        label->SetCaption(QStringLiteral("ab"));
        const QSize two = label->size();
        label->SetCaption(QStringLiteral("abcdef"));
        QVERIFY(label->width() > two.width());
        QCOMPARE(label->pos(), QPoint(30, 40));

        label->SetAlignment(taRightJustify);
        // Taken after the alignment is changed, so only the effect of the next caption is
        // compared. A left-justified label keeps its left edge while its width changes; a
        // right-justified one keeps its right edge and moves the left.
        const int right = label->geometry().right();
        label->SetCaption(QStringLiteral("a"));
        QCOMPARE(label->geometry().right(), right);

        auto* fixed = new TLabel(&form);
        fixed->SetAutoSize(false);
        fixed->SetBounds(1, 2, 300, 41);
        fixed->SetCaption(QStringLiteral("a much longer caption than before"));
        QCOMPARE(fixed->geometry(), QRect(1, 2, 300, 41));

        // A bigger font makes a bigger label.
        TFont big = label->Font();
        // big is a local value, so the change reaches the label only through SetFont, which has to
        // measure the caption again.
        big.Height = -24;
        label->SetFont(big);
        QVERIFY(label->height() >= 24);
    }

    void imagePictures()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("good.bmp"));
        QVERIFY(Filled(30, 20, Qt::blue).save(good, "BMP"));

        TForm form;
        form.SetClientSize(200, 100);
        auto* parent = new TPanel(&form);
        parent->SetBevelOuter(bvNone);
        parent->SetColor(clGreen);
        parent->SetBounds(0, 0, 100, 50);
        auto* image = new TImage(parent);
        // These bounds differ from the picture's 30 x 20 on purpose: after the load the position
        // must be kept and the size taken from the picture.
        image->SetBounds(10, 15, 110, 171);
        image->SetAutoSize(true);
        image->LoadFromFile(good.toStdString());
        QCOMPARE(image->geometry(), QRect(10, 15, 30, 20));

        // A failed load leaves picture and size alone.
        QVERIFY_THROWS_EXCEPTION(EFOpenError, image->LoadFromFile(dir.filePath("missing.bmp").toStdString()));
        // No file of this name exists, yet the error is about the format: the extension is judged
        // before the file is opened.
        QVERIFY_THROWS_EXCEPTION(EInvalidGraphicFormat, image->LoadFromFile(good.toStdString() + ".png"));
        QCOMPARE(image->geometry(), QRect(10, 15, 30, 20));
        QCOMPARE(image->Picture().pixelColor(0, 0), QColor(Qt::blue));

        // Without AutoSize the picture is drawn at its own size from the top left, the rest of the
        // control showing what lies below; with Stretch it fills the control.
        image->SetAutoSize(false);
        // The control now covers x 10 to 69 and y 15 to 44, the picture only x 10 to 39 and y 15
        // to 34. So (39, 34) is the last blue pixel, while (45, 15) and (10, 38) lie inside the
        // control but show the green of the parent.
        image->SetBounds(10, 15, 60, 30);
        const QImage plain = parent->grab().toImage();
        QCOMPARE(plain.pixelColor(10, 15), QColor(Qt::blue));
        QCOMPARE(plain.pixelColor(39, 34), QColor(Qt::blue));
        QCOMPARE(plain.pixelColor(45, 15), QColor(0, 128, 0));
        QCOMPARE(plain.pixelColor(10, 38), QColor(0, 128, 0));
        image->SetStretch(true);
        const QImage stretched = parent->grab().toImage();
        // The last pixel of the 60 x 30 control, which only a stretched picture reaches.
        QCOMPARE(stretched.pixelColor(69, 44), QColor(Qt::blue));
        // Clipped by the parent: nothing outside the panel's 100 x 50.
        image->SetBounds(80, 40, 60, 30);
        // The control spans x 80 to 139 and y 40 to 69, the panel ends at 99 and 49, so 20 x 10
        // pixels are common to both.
        QCOMPARE(image->geometry().intersected(parent->rect()), QRect(80, 40, 20, 10));
    }

    void menuBarAboveClientArea()
    {
        TForm form;
        auto* menu = new TMainMenu(&form);
        auto* file = new TMenuItem(&form);
        file->SetCaption(QStringLiteral("ファイル"));
        auto* exit = new TMenuItem(&form);
        exit->SetCaption(QStringLiteral("終了"));
        auto* about = new TMenuItem(&form);
        about->SetCaption(QStringLiteral("バージョン情報"));
        file->Add(exit);
        menu->Add(file);
        menu->Add(about);
        form.SetMenu(menu);
        // The menu is set first, so the size asked for has to be that of the client area alone,
        // with the form made higher by the bar.
        form.SetClientSize(780, 322);
        QCOMPARE(form.ClientWidth(), 780);
        QCOMPARE(form.ClientHeight(), 322);
        // Read from the bar instead of written as a number, since it depends on the style and the
        // font.
        const int barHeight = menu->MenuBar()->height();
        QVERIFY(barHeight > 0);
        QCOMPARE(form.size(), QSize(780, 322 + barHeight));
        QCOMPARE(form.ClientArea()->geometry(), QRect(0, barHeight, 780, 322));

        // The bar holds the drop-down and the command, in order; choosing runs the handlers.
        const QList<QAction*> actions = menu->MenuBar()->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->text(), QStringLiteral("ファイル"));
        QVERIFY(actions[0]->menu());
        QCOMPARE(actions[1]->text(), QStringLiteral("バージョン情報"));
        QVERIFY(!actions[1]->menu());
        QStringList chosen;
        exit->OnClick = [&](TObject* sender) { chosen << static_cast<TMenuItem*>(sender)->Caption(); };
        // Both items share one handler, so the captions collected tell that each item passes
        // itself as the sender.
        about->OnClick = exit->OnClick;
        // trigger() acts as if the user had chosen the item, without a menu being opened.
        exit->Action()->trigger();
        about->Action()->trigger();
        QCOMPARE(chosen, (QStringList{QStringLiteral("終了"), QStringLiteral("バージョン情報")}));
    }

    void positionAtFirstShowingOnly()
    {
        TForm form;
        form.SetClientSize(300, 200);
        form.SetPosition(poScreenCenter);
        // A position far off that the first showing has to replace, as the form is to be centred.
        form.move(3000, 3000);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The frame counts in the size, and the division drops a half pixel. A form whose frame
        // takes 300 x 200 on a screen of 800 x 800 would stand at (250, 300).
        QCOMPARE(form.pos(), QPoint((screen.width() - form.frameGeometry().width()) / 2,
                                    (screen.height() - form.frameGeometry().height()) / 2));
        form.hide();
        form.move(5, 7);
        form.show();
        QCOMPARE(form.pos(), QPoint(5, 7));

        // Bigger than the screen: the edges stay at 0 or more.
        TForm big;
        // Centring alone would put the corner at -50 or less in both directions.
        big.SetClientSize(screen.width() + 100, screen.height() + 100);
        big.SetPosition(poDesktopCenter);
        big.show();
        QCOMPARE(big.pos(), QPoint(0, 0));
    }

    void showModal_data()
    {
        // Runs while the dialog is open and has to end it, otherwise ShowModal() would not return.
        QTest::addColumn<std::function<void(TForm*)>>("end");
        QTest::addColumn<int>("result");
        QTest::newRow("modal result set")
            << std::function<void(TForm*)>([](TForm* f) { f->SetModalResult(mrOk); }) << 1;
        QTest::newRow("any non-zero result")
            << std::function<void(TForm*)>([](TForm* f) { f->SetModalResult(7); }) << 7;
        // The widget's own close() and the framework's Close() on the next row must both give the
        // result 2, though neither sets one.
        QTest::newRow("closed by the title bar") << std::function<void(TForm*)>([](TForm* f) { f->close(); }) << 2;
        QTest::newRow("Close()") << std::function<void(TForm*)>([](TForm* f) { f->Close(); }) << 2;
    }

    void showModal()
    {
        QFETCH(std::function<void(TForm*)>, end);
        QFETCH(int, result);
        TForm owner;
        owner.show();
        TForm dialog;
        dialog.SetBorderStyle(bsDialog);
        dialog.SetClientSize(298, 213);
        bool wasModal = false;
        // ShowModal() blocks in an event loop of its own, so the timer is started first and fires
        // inside that loop. The lambda only notes what it sees: a QVERIFY failing in there would
        // return before the dialog is ended and leave the test waiting.
        QTimer::singleShot(0, &dialog, [&] {
            wasModal = dialog.isVisible() && QApplication::activeModalWidget() == &dialog;
            end(&dialog);
        });
        QCOMPARE(dialog.ShowModal(), result);
        QVERIFY(wasModal);
        QVERIFY(dialog.isHidden());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // A fixed-size dialog: its size cannot change.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.ClientWidth(), 298);
        QCOMPARE(dialog.ClientHeight(), 213);
        // Shown again: the same object, fresh result.
        QTimer::singleShot(0, &dialog, [&] { dialog.SetModalResult(mrOk); });
        // In the rows that ended with 7 or 2, a result left over from the first showing would turn
        // up here in place of mrOk.
        QCOMPARE(dialog.ShowModal(), mrOk);
    }

    // While a modal form is open, clicks on the other windows reach no control.
    void modalBlocksOtherWindows()
    {
        auto scene = MakeScene();
        TForm dialog;
        dialog.SetClientSize(100, 100);
        bool shown = false;
        QTimer::singleShot(0, &dialog, [&] {
            shown = dialog.isVisible();
            // The same click counts once when no dialog is open. Here it comes from inside the
            // modal loop, and the dialog is ended right after it.
            QTest::mouseClick(scene->form.windowHandle(), Qt::LeftButton, {}, InWindow(scene->form, {20, 20}));
            dialog.SetModalResult(mrOk);
        });
        QCOMPARE(dialog.ShowModal(), mrOk);
        QVERIFY(shown);
        QCOMPARE(scene->clicks, 0);
    }

    // Last: once the application has been told to quit, no event loop runs again here.
    void showModalEndsWhenTheApplicationQuits()
    {
        TForm dialog;
        bool shown = false;
        QTimer::singleShot(0, &dialog, [&] {
            shown = dialog.isVisible();
            // Ends the running event loops without giving the dialog a result; ShowModal() must
            // still return, hide the form and report mrCancel.
            QCoreApplication::exit(0);
        });
        QCOMPARE(dialog.ShowModal(), mrCancel);
        QVERIFY(shown);
        QVERIFY(dialog.isHidden());
    }
};

// Runs the private slots in the order of their declaration, which is what keeps the quitting test
// last. The class is declared in a source file, so its moc output is included here.
QTEST_MAIN(ControlsTest)
#include "ControlsTest.moc"
