// The application object, the push button and the version dialog, on the offscreen platform.
#include "ErrorDisplay.h"
#include "Picture.h"
#include "TApplication.h"
#include "TButton.h"
#include "TImage.h"
#include "TLabel.h"
#include "TPanel.h"
#include "TarvelloBuild.h"
#include "version.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

const char* const kCardFileMessage = "ファイル Card.dat は開けません";

class FailingForm : public TForm {
public:
    FailingForm() { throw EFOpenError(kCardFileMessage); }
};

// What the dialog looked like while an action ran on it during ShowModal.
struct ModalRun {
    TModalResult result = mrNone;  // what ShowModal returned
    QWidget* focus = nullptr;      // the focus widget once the dialog is active
};

constexpr TModalResult kForcedClose = 99;

// Shows the form modally, runs the action inside its loop, then closes it if the action did not.
ModalRun RunModal(TForm* form, const std::function<void(TForm*)>& action)
{
    ModalRun run;
    QTimer::singleShot(0, form, [&] {
        // Activation arrives through the event loop; the offscreen platform activates a window
        // only at its first showing.
        if (QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }, 200))
            run.focus = QApplication::focusWidget();
        action(form);
        QCoreApplication::processEvents();
        if (form->ModalResult() == mrNone)
            form->SetModalResult(kForcedClose);
    });
    run.result = form->ShowModal();
    return run;
}

double MeanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (x.width() * x.height());
}

}  // namespace

class AppTest : public QObject {
    Q_OBJECT

private:
    TForm* mainForm_ = nullptr;
    TAboutBox* about_ = nullptr;

private slots:
    // The first form is the main form; a form whose constructor throws leaves its pointer null,
    // passes the exception on and does not become the main form.
    void initTestCase()
    {
        FailingForm* failing = nullptr;
        QVERIFY_THROWS_EXCEPTION(EFOpenError, Application->CreateForm(failing));
        QCOMPARE(failing, nullptr);
        QCOMPARE(Application->MainForm(), nullptr);

        Application->CreateForm(mainForm_);
        Application->CreateForm(about_);
        QVERIFY(mainForm_ && about_);
        QCOMPARE(Application->MainForm(), mainForm_);
        QVERIFY(!mainForm_->isVisible());
        QVERIFY(!about_->isVisible());
        mainForm_->SetClientSize(400, 300);
    }

    void titleCaptionsTheErrorDisplay()
    {
        QString caption, text;
        SetErrorDisplayHook([&](const QString& c, const QString& t) { caption = c, text = t; });
        Application->SetTitle("Tarvello");
        Application->ShowException(EFOpenError(kCardFileMessage));
        SetErrorDisplayHook({});
        QCOMPARE(Application->Title(), QString("Tarvello"));
        QCOMPARE(caption, QString("Tarvello"));
        QCOMPARE(text, QString::fromUtf8(kCardFileMessage) + ".");
    }

    // The icon is set before an error is shown (the test above showed one) or once Run has
    // shown the main form (the menu test sees that).
    void programIconHasEverySize()
    {
        const QIcon icon = QApplication::windowIcon();
        for (const int size : Build::IconSizes)
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
    }

    // Run shows the main form and returns once it is closed.
    void runEndsWhenTheMainFormCloses()
    {
        bool shown = false;
        QTimer::singleShot(0, mainForm_, [&] {
            shown = mainForm_->isVisible();
            mainForm_->Close();
        });
        Application->Run();
        QVERIFY(shown);
        QVERIFY(!mainForm_->isVisible());
    }

    // Told to terminate while a modal form is open: its loop ends with mrCancel, then Run returns.
    void terminateEndsAModalFormAndRun()
    {
        TModalResult result = mrNone;
        QTimer::singleShot(0, mainForm_, [&] {
            QTimer::singleShot(0, about_, [] { Application->Terminate(); });
            result = about_->ShowModal();
        });
        Application->Run();
        QCOMPARE(result, mrCancel);
        QVERIFY(!about_->isVisible());
        mainForm_->hide();
    }

    void dialogLayout_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("Panel1") << "Panel1" << QRect(8, 8, 281, 161);
        QTest::newRow("ProgramIcon") << "ProgramIcon" << QRect(8, 8, 65, 57);
        QTest::newRow("OKButton") << "OKButton" << QRect(111, 180, 75, 25);
    }

    void dialogLayout()
    {
        QFETCH(QString, control);
        QFETCH(QRect, bounds);
        const QHash<QString, QWidget*> controls{
            {"Panel1", about_->Panel1}, {"ProgramIcon", about_->ProgramIcon}, {"OKButton", about_->OKButton}};
        QCOMPARE(controls.value(control)->geometry(), bounds);
    }

    void dialogFrameAndTexts()
    {
        QCOMPARE(about_->Caption(), QString("バージョン情報"));
        QCOMPARE(about_->ClientWidth(), 298);
        QCOMPARE(about_->ClientHeight(), 213);
        QCOMPARE(about_->minimumSize(), about_->maximumSize());
        const Qt::WindowFlags flags = about_->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        QCOMPARE(about_->Panel1->BevelOuter(), bvLowered);
        QCOMPARE(about_->Panel1->BevelInner(), bvRaised);
        QCOMPARE(about_->Panel1->focusPolicy(), Qt::NoFocus);
        QCOMPARE(about_->ProductName->Caption(), QString("Tarvello"));
        // One ideographic space, no ASCII blank.
        QCOMPARE(about_->Version->Caption(), QString::fromUtf8("Version\xE3\x80\x80"
                                                               "1.00"));
        QVERIFY(!about_->Copyright->Caption().isEmpty());
        QCOMPARE(about_->Copyright->height(), about_->ProductName->height());  // one line
        QCOMPARE(about_->Comments->Caption(), QString());
        QVERIFY(about_->Comments->WordWrap());
        for (TLabel* label : {about_->ProductName, about_->Version, about_->Copyright, about_->Comments})
            QCOMPARE(label->parentWidget(), about_->Panel1);
        QCOMPARE(QPoint(about_->ProductName->Left(), about_->ProductName->Top()), QPoint(88, 16));
        QCOMPARE(QPoint(about_->Version->Left(), about_->Version->Top()), QPoint(88, 40));
        QCOMPARE(QPoint(about_->Copyright->Left(), about_->Copyright->Top()), QPoint(8, 80));
        QCOMPARE(QPoint(about_->Comments->Left(), about_->Comments->Top()), QPoint(8, 104));
        QCOMPARE(about_->OKButton->Caption(), QString("OK"));
        QVERIFY(about_->OKButton->Default());
        QCOMPARE(about_->OKButton->ModalResult(), mrOk);
    }

    // The tall card is squeezed into the 65 x 57 control, not clipped to its top-left corner.
    void aceIsStretchedToTheControl()
    {
        const QImage ace = LoadBitmapResource(":/pictures/ace.bmp");
        QCOMPARE(ace.size(), QSize(110, 171));
        QVERIFY(about_->ProgramIcon->Stretch());
        const QImage shown = about_->ProgramIcon->grab().toImage().scaled(65, 57);
        const QImage stretched = ace.scaled(65, 57, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage clipped = ace.copy(0, 0, 65, 57);
        QVERIFY(MeanDifference(shown, stretched) < MeanDifference(shown, clipped));
    }

    // Enter (wherever it is typed), Space on the button and a click close with 1; the title
    // bar's close button with 2; Esc leaves the dialog open.
    void closingTheDialog_data()
    {
        QTest::addColumn<std::function<void(TForm*)>>("action");
        QTest::addColumn<TModalResult>("expected");
        auto* ok = about_->OKButton;
        QTest::newRow("Enter on the button")
            << std::function<void(TForm*)>([ok](TForm*) { QTest::keyClick(ok, Qt::Key_Return); }) << mrOk;
        QTest::newRow("keypad Enter on the form") << std::function<void(TForm*)>([](TForm* form) {
            QTest::keyClick(form, Qt::Key_Enter, Qt::KeypadModifier);
        }) << mrOk;
        QTest::newRow("Return on the form")
            << std::function<void(TForm*)>([](TForm* form) { QTest::keyClick(form, Qt::Key_Return); }) << mrOk;
        QTest::newRow("Space on the button")
            << std::function<void(TForm*)>([ok](TForm*) { QTest::keyClick(ok, Qt::Key_Space); }) << mrOk;
        QTest::newRow("click on OK") << std::function<void(TForm*)>([ok](TForm*) {
            QTest::mouseClick(ok, Qt::LeftButton);
        }) << mrOk;
        QTest::newRow("title bar close") << std::function<void(TForm*)>([](TForm* form) {
            form->windowHandle()->close();
        }) << mrCancel;
        QTest::newRow("Esc on the button")
            << std::function<void(TForm*)>([ok](TForm*) { QTest::keyClick(ok, Qt::Key_Escape); }) << kForcedClose;
        QTest::newRow("Esc on the form") << std::function<void(TForm*)>([](TForm* form) {
            QTest::keyClick(form, Qt::Key_Escape);
        }) << kForcedClose;
    }

    void closingTheDialog()
    {
        QFETCH(std::function<void(TForm*)>, action);
        QFETCH(TModalResult, expected);
        const ModalRun run = RunModal(about_, action);
        QCOMPARE(run.result, expected);
        QVERIFY(!about_->isVisible());
    }

    // The OK button is the only tab stop: the dialog's focus goes to it, and nothing else in the
    // dialog takes the keyboard.
    void okButtonIsTheOnlyTabStop()
    {
        const ModalRun run = RunModal(about_, [](TForm*) {});
        QCOMPARE(about_->focusWidget(), about_->OKButton);
        if (run.focus)  // the platform activated the window this time
            QCOMPARE(run.focus, about_->OKButton);
        for (QWidget* widget : about_->findChildren<QWidget*>()) {
            if (widget != about_->OKButton && widget->isVisibleTo(about_))
                QVERIFY2(widget->focusPolicy() == Qt::NoFocus, qPrintable(widget->metaObject()->className()));
        }
    }

    // Centred on the screen at the first showing whatever the design position; later showings
    // come up where the user left it.
    void positionCentredThenRemembered()
    {
        TAboutBox box;
        QPoint first;
        QSize outer;
        RunModal(&box, [&](TForm* form) {
            first = form->pos();
            outer = form->frameGeometry().size();
            form->move(10, 20);
            form->SetModalResult(mrOk);
        });
        // The frame is known only once the window is up, so the centring may be off by its width.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint centred(std::max(0, (screen.width() - outer.width()) / 2),
                             std::max(0, (screen.height() - outer.height()) / 2));
        const QPoint slack = (QPoint(outer.width(), outer.height()) - QPoint(box.width(), box.height())) / 2;
        QVERIFY2(
            std::abs(first.x() - centred.x()) <= slack.x() && std::abs(first.y() - centred.y()) <= slack.y(),
            qPrintable(
                QString("at %1,%2, centred %3,%4").arg(first.x()).arg(first.y()).arg(centred.x()).arg(centred.y())));
        QVERIFY(first != QPoint(314, 115));
        QPoint second;
        RunModal(&box, [&](TForm* form) { second = form->pos(); });
        QCOMPARE(second, QPoint(10, 20));
    }

    // The button hands its modal result to its form, then runs its own click handler.
    void buttonClick_data()
    {
        QTest::addColumn<TModalResult>("modalResult");
        QTest::newRow("no modal result") << mrNone;
        QTest::newRow("OK") << mrOk;
        QTest::newRow("cancel") << mrCancel;
    }

    void buttonClick()
    {
        QFETCH(TModalResult, modalResult);
        TForm form;
        auto* button = new TButton(&form);
        QCOMPARE(button->parentWidget(), form.ClientArea());
        button->SetModalResult(modalResult);
        TModalResult seenByHandler = -1;
        button->OnClick = [&](TObject* sender) {
            QCOMPARE(sender, button);
            seenByHandler = form.ModalResult();
        };
        button->Click();
        QCOMPARE(form.ModalResult(), modalResult);
        QCOMPARE(seenByHandler, modalResult);
    }

    // An exception from the button's handler is shown, not passed to Qt.
    void buttonHandlerErrorIsShown()
    {
        TForm form;
        auto* button = new TButton(&form);
        button->OnClick = [](TObject*) { throw EReadError("ストリームからの読み込みエラー"); };
        QString text;
        SetErrorDisplayHook([&](const QString&, const QString& t) { text = t; });
        button->Click();
        SetErrorDisplayHook({});
        QCOMPARE(text, QString("ストリームからの読み込みエラー."));
    }

    // A button that is not the default does not take Enter typed elsewhere on its form.
    void enterGoesOnlyToTheDefaultButton()
    {
        TForm form;
        auto* plain = new TButton(&form);
        form.show();
        int clicks = 0;
        plain->OnClick = [&](TObject*) { ++clicks; };
        QTest::keyClick(&form, Qt::Key_Return);
        QCOMPARE(clicks, 0);
        plain->SetDefault(true);
        QTest::keyClick(&form, Qt::Key_Return);
        QCOMPARE(clicks, 1);
        plain->SetDefault(false);
        QTest::keyClick(&form, Qt::Key_Return);
        QCOMPARE(clicks, 1);
    }
};

int main(int argc, char* argv[])
{
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    TApplication application(qtArgc, qtArgv);
    AppTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AppTest.moc"
