// The main window's two application commands on the real window, started the way the program
// starts (main window, then the version dialog), in the card table folder, offscreen.
#include "Game.h"
#include "TApplication.h"
#include "TButton.h"
#include "TarvelloBuild.h"
#include "version.h"

#include <QAction>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// Clicks through the window system, where a window blocked by a modal one gets nothing.
void ClickThroughWindow(QWidget* control)
{
    QWidget* window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window, control->rect().center()));
}

}  // namespace

class MenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Application->SetTitle("Tarvello");
        Application->CreateForm(Form1);
        Application->CreateForm(AboutBox);
        QCOMPARE(Application->MainForm(), Form1);
        QVERIFY(!AboutBox->isVisible());
    }

    // "バージョン情報" shows the one dialog modally, every time the same object; meanwhile the
    // main window takes no click, and afterwards it does again.
    void aboutShowsTheOneDialogModally()
    {
        TAboutBox* const created = AboutBox;
        struct Showing {
            bool modal = false;
            int dialogs = 0;
            QString markAfterClick;
        };
        QList<Showing> showings;
        QString markAfterDialog;
        QTimer::singleShot(0, Form1, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(Form1));
            for (int i = 0; i < 2; ++i) {
                QTimer::singleShot(0, AboutBox, [&] {
                    Showing showing;
                    showing.modal = QApplication::activeModalWidget() == AboutBox && AboutBox->isVisible();
                    for (QWidget* widget : QApplication::topLevelWidgets())
                        showing.dialogs += qobject_cast<TAboutBox*>(widget) != nullptr;
                    ClickThroughWindow(Form1->HC1);
                    showing.markAfterClick = Form1->HC1->Caption();
                    showings.append(showing);
                    AboutBox->OKButton->Click();
                });
                Form1->About1->Action()->trigger();
            }
            ClickThroughWindow(Form1->HC1);
            markAfterDialog = Form1->HC1->Caption();
            Form1->Exit1->Action()->trigger();
        });
        Application->Run();

        QCOMPARE(showings.size(), 2);
        for (const Showing& showing : showings) {
            QVERIFY(showing.modal);
            QCOMPARE(showing.dialogs, 1);
            QCOMPARE(showing.markAfterClick, QString("HOLD"));
        }
        QCOMPARE(AboutBox, created);
        // Run gave the program its icon, every size, once the main window was up.
        for (const int size : Build::IconSizes)
            QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(size, size)));
        QVERIFY(!AboutBox->isVisible());
        QCOMPARE(markAfterDialog, QString("CHANGE"));
    }

    // "終了" and the title bar's close button both close the main window and end the loop.
    void closingTheMainWindowEndsRun_data()
    {
        QTest::addColumn<std::function<void()>>("close");
        QTest::newRow("ファイル > 終了") << std::function<void()>([] { Form1->Exit1->Action()->trigger(); });
        QTest::newRow("title bar") << std::function<void()>([] { Form1->windowHandle()->close(); });
    }

    void closingTheMainWindowEndsRun()
    {
        QFETCH(std::function<void()>, close);
        bool shown = false;
        QTimer::singleShot(0, Form1, [&] {
            shown = Form1->isVisible();
            close();
        });
        Application->Run();
        QVERIFY(shown);
        QVERIFY(!Form1->isVisible());
    }
};

int main(int argc, char* argv[])
{
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    TApplication application(qtArgc, qtArgv);
    MenuTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MenuTest.moc"
