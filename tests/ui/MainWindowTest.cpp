// The main window on the offscreen platform, played from a copy of the generated card table:
// layout, bindings, clicks, a whole hand, and every picture load that can fail.
#include <QApplication>

#include "ErrorDisplay.h"
#include "Game.h"
#include "Picture.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <iconv.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

// Bytes of the text in code page 932: a full-width character takes two, a half-width one.
int Cp932Bytes(const QString& text)
{
    // iconv takes pointers it can write through and moves them along, so it works on a local copy
    // of the text.
    QByteArray in = text.toUtf8();
    iconv_t cd = iconv_open("CP932", "UTF-8");
    // iconv_open reports failure by this value, not by null. The function passes it on as -1,
    // which no caption's expected length equals.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return -1;
    char out[256];
    char* inPtr = in.data();
    std::size_t inLeft = static_cast<std::size_t>(in.size());
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // iconv returns the number of irreversible conversions, not a length, so the length comes from
    // the room used up: "４カード" leaves 248 of the 256 bytes, which gives 8. Text that cannot be
    // converted or does not fit gives -1.
    return done == static_cast<std::size_t>(-1) ? -1 : static_cast<int>(sizeof out - outLeft);
}

QImage Solid(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// QImage compares images of different formats as unequal even when they look the same, so pictures
// are brought to one format without alpha before QCOMPARE.
QImage Opaque(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Each test and each data row gets a fresh folder from init(), because the window opens its card
// file and pictures by bare name in the current directory, and many tests change or remove those
// files.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Holds the folder of the running test. UseTableCopy() replaces it, and cleanup() empties it
    // before that.
    std::unique_ptr<QTemporaryDir> folder_;
    QStringList errors_;  // caption, text, caption, text...

    // A fresh copy of the card table as the current directory.
    void UseTableCopy()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        const QDir source(QStringLiteral(TARVELLO_TABLE_DIR));
        const QStringList files = source.entryList(QDir::Files);
        // Listing a folder that does not exist gives an empty list, so without this check a wrong
        // path would copy nothing and show up only later.
        QVERIFY(files.contains(QStringLiteral("Card.dat")));
        // std::filesystem rather than QFile::copy, which syncs every file to disk.
        for (const QString& file : files)
            QVERIFY(
                std::filesystem::copy_file(source.filePath(file).toStdString(), folder_->filePath(file).toStdString()));
        // From here on bare file names, in the tests as in the window, mean the copy.
        QVERIFY(QDir::setCurrent(folder_->path()));
    }

    static QString Path(const std::string& name) { return QDir::current().filePath(QString::fromStdString(name)); }

    // The table must be whole when this is called: the constructor throws if the card file or a
    // picture it needs cannot be loaded. Tests for that build TForm1 themselves.
    std::unique_ptr<TForm1> ShownForm()
    {
        auto form = std::make_unique<TForm1>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the main window was not exposed");
        return form;
    }

    // The click goes to the window and not to the widget, so whatever lies on top at that point
    // receives it. Aiming at Image1 can therefore hit the banner Label19.
    static void ClickAt(TForm1& form, QWidget* widget, QPoint local)
    {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&form, local));
    }
    // While the banner is visible it covers the centres of the middle cards: that of Image3 lies
    // at (286, 93) in Panel1, and the banner spans x 96 to 472 and y 64 to 104. Tests that click
    // those cards with the banner up need ClickAt and a lower point.
    static void Click(TForm1& form, QWidget* widget) { ClickAt(form, widget, widget->rect().center()); }

    static QImage FilePicture(const std::string& name) { return Opaque(LoadPictureFile(name)); }
    static QImage HandPicture(TForm1& form, int position)
    {
        // Positions count from 1, and the hand lies behind the 52 slots from 0 to 51: position 1
        // is Cards[52], position 5 is Cards[56].
        return FilePicture(form.Table.Cards[51 + position]->ImageFile);
    }

    static void VerifyMarks(TForm1& form, const QString& caption, TColor font, TColor color)
    {
        for (TPanel* mark : {form.HC1, form.HC2, form.HC3, form.HC4, form.HC5}) {
            QCOMPARE(mark->Caption(), caption);
            QCOMPARE(mark->Font().Color, font);
            QCOMPARE(mark->Color(), color);
            // Checks the painted colour too, as the property alone would not show that the panel
            // was drawn with it.
            QCOMPARE(mark->grab().toImage().pixelColor(3, 3), ToQColor(color));
        }
    }

private slots:
    void initTestCase()
    {
        SetApplicationTitle(QStringLiteral("Tarvello"));
        // Errors are collected here instead of failing the test, because playFailures() expects
        // them. Tests that expect none check that errors_ is empty.
        SetErrorDisplayHook([this](const QString& caption, const QString& text) { errors_ << caption << text; });
    }

    void init()
    {
        // Runs before each test and each data row, so the errors of one row never count in the
        // next.
        errors_.clear();
        UseTableCopy();
    }

    void cleanup()
    {
        // By bytes: QTemporaryDir sees names that are no UTF-8 as text and cannot remove them.
        std::error_code ignored;
        // This overload reports a failure through its argument and does not throw, so leftovers in
        // the temporary folder do not fail a test.
        std::filesystem::remove_all(folder_->path().toStdString(), ignored);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("atDesign");     // in the 780 x 322 client area
        QTest::addColumn<QRect>("afterResize");  // in a 1000 x 500 client area
        // The row name is also the object name by which layout() finds the control. An empty
        // parent stands for the form's client area.
        auto row = [](const char* name, const char* parent, QRect design, QRect resized) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << design << resized;
        };
        // The panels fill the client area without gaps: 33 + 223 + 66 = 322 in height and 584 +
        // 196 = 780 in width. At 1000 x 500 the outer ones keep their thickness and Panel1 takes
        // the rest, 1000 - 196 = 804 by 500 - 33 - 66 = 401.
        row("Panel2", "", {0, 0, 780, 33}, {0, 0, 1000, 33});
        row("Panel3", "", {0, 256, 780, 66}, {0, 434, 1000, 66});
        row("Panel4", "", {584, 33, 196, 223}, {804, 33, 196, 401});
        row("Panel1", "", {0, 33, 584, 223}, {0, 33, 804, 401});
        const char* images[] = {"Image1", "Image2", "Image3", "Image4", "Image5"};
        const char* marks[] = {"HC1", "HC2", "HC3", "HC4", "HC5"};
        // The columns are 112 apart, so the last card starts at x 456 and the last mark at x 480.
        // Neither moves when the panel around them grows, hence the same rectangle twice.
        for (int n = 0; n < 5; ++n) {
            const QRect card(8 + 112 * n, 8, 110, 171);
            const QRect mark(32 + 112 * n, 184, 70, 30);
            row(images[n], "Panel1", card, card);
            row(marks[n], "Panel1", mark, mark);
        }
        row("Label19", "Panel1", {96, 64, 377, 41}, {96, 64, 377, 41});
        row("Image6", "Panel4", {24, 168, 123, 63}, {24, 168, 123, 63});
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, atDesign);
        QFETCH(QRect, afterResize);
        // Built here and not by ShownForm(), since the layout must already be right before the
        // first showing.
        TForm1 form;
        QCOMPARE(form.ClientWidth(), 780);
        QCOMPARE(form.ClientHeight(), 322);
        auto* control = form.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), parent.isEmpty() ? form.ClientArea() : form.findChild<QWidget*>(parent));
        QCOMPARE(control->geometry(), atDesign);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(control->geometry(), atDesign);
        form.SetClientSize(1000, 500);
        QCOMPARE(control->geometry(), afterResize);
        // A plain widget resize this time, so the alignment has to follow it as well. The form's
        // height is that of the menu bar plus 500; taking 500 off and adding 322 leaves the bar's
        // height in, whatever it is.
        form.resize(780, form.height() - 500 + 322);
        QCOMPARE(control->geometry(), atDesign);
    }

    void payoutTableAndScoreLabel()
    {
        TForm1 form;
        const QStringList names{"ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ", "ストレートフラッシュ", "４カード", "フルハウス",
                                "フラッシュ",     "ストレート",           "３カード", "２ペア",
                                "１ペア"};
        // The first name is written in 14 half-width characters and takes 14 bytes; the others are
        // full-width, such as ten characters in 20 bytes. A name typed in the wrong width looks
        // alike but changes its count.
        const int bytes[] = {14, 20, 8, 10, 10, 10, 8, 6, 6};
        const QStringList payouts{"500", "200", "100", "60", "40", "20", "10", "4", "1"};
        for (int row = 0; row < 9; ++row) {
            // Label1 to Label9 hold the names and Label10 to Label18 the payouts, so row 0 pairs
            // Label1 with Label10 and row 8 pairs Label9 with Label18.
            auto* name = form.findChild<TLabel*>(QStringLiteral("Label%1").arg(row + 1));
            auto* payout = form.findChild<TLabel*>(QStringLiteral("Label%1").arg(row + 10));
            QVERIFY(name && payout);
            QCOMPARE(name->Caption(), names[row]);
            QCOMPARE(Cp932Bytes(name->Caption()), bytes[row]);
            QCOMPARE(payout->Caption(), payouts[row]);
            QCOMPARE(name->pos(), QPoint(0, 8 + 16 * row));
            QCOMPARE(payout->pos(), QPoint(112, 8 + 16 * row));
            QCOMPARE(name->Font().Color, clAqua);
            // QCOMPARE wants the same type on both sides, so the style flags are converted to the
            // unsigned type of Style.
            QCOMPARE(name->Font().Style, unsigned(fsBold));
            QCOMPARE(payout->Font().Style, unsigned(fsBold | fsItalic));
            QCOMPARE(name->Font().Height, -12);
            QVERIFY(name->height() >= 12 && name->height() < 16);  // rows never overlap
        }
        QCOMPARE(form.Label20->Caption(), QStringLiteral("スコア:99"));
        QCOMPARE(form.Label20->pos(), QPoint(576, 8));
        QCOMPARE(form.Label20->Font().Color, clFuchsia);
        QCOMPARE(form.Label20->Font().Height, -21);
        QCOMPARE(form.Label19->Font().Height, -21);
        QCOMPARE(form.Label19->Font().Style, unsigned(fsBold));
        // The number is 0x80FFFF with red in the lowest byte, which makes (255, 255, 128), the
        // light yellow that wholeHand() finds painted over the cards.
        QCOMPARE(form.Label19->Color(), TColor(8454143));
        QCOMPARE(form.Caption(), QStringLiteral("Tarvello"));
        QCOMPARE(form.Position(), poDesktopCenter);

        // The menu: "ファイル" with "終了", then the command "バージョン情報".
        const QList<QAction*> bar = form.MainMenu1->MenuBar()->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar[0]->text(), QStringLiteral("ファイル"));
        QCOMPARE(bar[0]->menu()->actions().size(), 1);
        QCOMPARE(bar[0]->menu()->actions()[0]->text(), QStringLiteral("終了"));
        QCOMPARE(bar[1]->text(), QStringLiteral("バージョン情報"));
    }

    void afterStartUp()
    {
        auto form = ShownForm();
        QVERIFY(form->Label19->isHidden());
        VerifyMarks(*form, QStringLiteral("HOLD"), clBlack, clOlive);
        const std::array<TImage*, 5> images{form->Image1, form->Image2, form->Image3, form->Image4, form->Image5};
        for (int position = 1; position <= 5; ++position)
            QCOMPARE(images[position - 1]->Picture(), HandPicture(*form, position));
        // The first button picture comes from the program's resources; the two button files are
        // loaded only by later presses.
        QCOMPARE(form->Image6->Picture(), Opaque(LoadBitmapResource(QStringLiteral(":/pictures/button.bmp"))));
        // Nothing but the table's green shows around the cards (the panels are flat).
        const QImage table = form->Panel1->grab().toImage();
        // The first card starts at (8, 8), so (2, 2) lies in the margin and (8, 8) is the card's
        // own first pixel.
        QCOMPARE(table.pixelColor(2, 2), QColor(0, 128, 0));
        QCOMPARE(table.pixelColor(8, 8), images[0]->Picture().pixelColor(0, 0));
        QVERIFY(errors_.isEmpty());
    }

    void bindings_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("position");
        // A card and the mark below it carry the same position: a click on either must do the
        // same.
        for (int n = 1; n <= 5; ++n) {
            QTest::addRow("Image%d", n) << QStringLiteral("Image%1").arg(n) << n;
            QTest::addRow("HC%d", n) << QStringLiteral("HC%1").arg(n) << n;
        }
    }

    void bindings()
    {
        QFETCH(QString, control);
        QFETCH(int, position);
        auto form = ShownForm();
        auto* widget = form->findChild<QWidget*>(control);
        Click(*form, widget);
        // All five positions are read, so a control bound to the wrong position or to several is
        // noticed.
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(form->MarkCaption(n), n == position ? "CHANGE" : "HOLD");
        auto* mark = form->findChild<TPanel*>(QStringLiteral("HC%1").arg(position));
        QCOMPARE(mark->Font().Color, clRed);
        QCOMPARE(mark->Color(), clYellow);
        QCOMPARE(mark->Font().Height, -12);  // only the colour of the font changes
        // The second click takes the first one back: text, font colour and background must all
        // return.
        Click(*form, widget);
        VerifyMarks(*form, QStringLiteral("HOLD"), clBlack, clOlive);
    }

    void mainButtonAndMenuBindings()
    {
        auto form = ShownForm();
        Click(*form, form->Image6);
        // One control does two jobs in turn: the first press draws and ends the round, the next
        // one deals and opens a new round.
        QCOMPARE(form->Table.RoundOver, 1);
        Click(*form, form->Image6);
        QCOMPARE(form->Table.RoundOver, 0);

        TAboutBox about;
        // The menu command shows the form this global points to. It is cleared again below, before
        // the local form goes out of scope.
        AboutBox = &about;
        bool shown = false;
        // Choosing the command blocks until the box is closed, so the timer has to be waiting
        // beforehand to look at the box and end it.
        QTimer::singleShot(0, &about, [&] {
            shown = about.isVisible() && QApplication::activeModalWidget() == &about;
            about.SetModalResult(mrOk);
        });
        form->About1->Action()->trigger();
        AboutBox = nullptr;
        QVERIFY(shown);

        form->Exit1->Action()->trigger();
        QVERIFY(form->isHidden());
        QVERIFY(errors_.isEmpty());
    }

    void clickSemantics()
    {
        auto form = ShownForm();
        QWindow* window = form->windowHandle();
        // This point lies at y 158 in Panel1, below the band that the banner covers once the hand
        // is drawn.
        const QPoint card = form->Image3->mapTo(form.get(), QPoint(55, 150));
        // A quick double click on a card toggles it once.
        QTest::mouseDClick(window, Qt::LeftButton, {}, card);
        QCOMPARE(form->MarkCaption(3), "CHANGE");
        // Pressed on the card, released outside it: nothing.
        QTest::mousePress(window, Qt::LeftButton, {}, card);
        QTest::mouseRelease(window, Qt::LeftButton, {}, form->Image4->mapTo(form.get(), QPoint(55, 150)));
        QCOMPARE(form->MarkCaption(3), "CHANGE");
        QCOMPARE(form->MarkCaption(4), "HOLD");
        // A quick double click on the main button is one press: the draw, not a deal after it.
        const int nextCard = form->Table.NextCard;
        QTest::mouseDClick(window, Qt::LeftButton, {}, form->Image6->mapTo(form.get(), QPoint(60, 30)));
        QCOMPARE(form->Table.RoundOver, 1);
        // Only card 3 is marked, so the draw takes one card. A second press would have dealt a new
        // hand, with RoundOver back at 0.
        QCOMPARE(form->Table.NextCard, nextCard + 1);
        QVERIFY(!form->Label19->isHidden());

        // The banner takes the clicks in its band, also above a card; below it the card toggles.
        const QString before = form->MarkCaption(1) == "HOLD" ? "HOLD" : "CHANGE";
        ClickAt(*form, form->Image1, QPoint(100, 80));  // Panel1 (108, 88): inside the banner
        ClickAt(*form, form->Label19, QPoint(5, 5));
        QCOMPARE(QString::fromStdString(form->MarkCaption(1)), before);
        // At (108, 158) in Panel1 the card itself is hit, and it still toggles although the round
        // is over.
        ClickAt(*form, form->Image1, QPoint(100, 150));  // below the banner
        QVERIFY(QString::fromStdString(form->MarkCaption(1)) != before);
        QVERIFY(errors_.isEmpty());
    }

    void wholeHand()
    {
        auto form = ShownForm();
        TTable& table = form->Table;
        const QImage keep1 = form->Image1->Picture();
        // One card is marked by its mark and the other by its picture, so both ways are followed
        // through to the draw.
        Click(*form, form->HC2);
        Click(*form, form->Image4);
        // The next two cards of the deck replace the marked ones in the order of their positions:
        // Cards[5] goes to position 2 and Cards[6] to position 4. Their file names are noted
        // before the draw.
        const std::string second = table.Cards[5]->ImageFile;
        const std::string fourth = table.Cards[6]->ImageFile;
        Click(*form, form->Image6);

        QCOMPARE(form->Image2->Picture(), FilePicture(second));
        QCOMPARE(form->Image4->Picture(), FilePicture(fourth));
        QCOMPARE(form->Image1->Picture(), keep1);
        // Five cards were dealt and two more drawn.
        QCOMPARE(table.NextCard, 7);
        QCOMPARE(table.RoundOver, 1);
        QVERIFY(!form->Label19->isHidden());
        // The text depends on the hand that was drawn, so the test asks only that one was set in
        // place of the label's own name.
        QVERIFY(!form->Label19->Caption().isEmpty() && form->Label19->Caption() != "Label19");
        QCOMPARE(form->Label20->Caption(), QStringLiteral("スコア:%1").arg(table.Score));
        QCOMPARE(form->Image6->Picture(), FilePicture("NEW_BOT1.BMP"));
        QCOMPARE(form->MarkCaption(2), "CHANGE");  // marks stay as they stood at the draw
        // The banner is painted light yellow over the cards.
        QCOMPARE(form->Panel1->grab().toImage().pixelColor(100, 100), QColor(255, 255, 128));

        // Taken after the draw, so any win is already in it, and the deal must lower it by the
        // stake of 1.
        const int score = table.Score;
        Click(*form, form->Image6);
        QCOMPARE(table.Score, score - 1);
        QCOMPARE(form->Label20->Caption(), QStringLiteral("スコア:%1").arg(score - 1));
        // The button shows NEW_BOT1.BMP once a hand is judged and CH_BOT1.BMP while one is being
        // played.
        QCOMPARE(form->Image6->Picture(), FilePicture("CH_BOT1.BMP"));
        QVERIFY(form->Label19->isHidden());
        VerifyMarks(*form, QStringLiteral("HOLD"), clBlack, clOlive);
        for (int position = 1; position <= 5; ++position)
            QCOMPARE(form->findChild<TImage*>(QStringLiteral("Image%1").arg(position))->Picture(),
                     HandPicture(*form, position));
        QVERIFY(errors_.isEmpty());
    }

    // Every card of the card file names one picture, given as bytes; the file written under
    // diskName (none when empty) holds contents; the window is built (message empty) or fails.
    void startUpPictures_data()
    {
        QTest::addColumn<QByteArray>("pictureName");
        QTest::addColumn<QByteArray>("diskName");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("message");
        // A placeholder: startUpPictures() replaces it with the bytes of S01.BMP, and "truncate"
        // with the same bytes less the last 100.
        const QByteArray card = "copy of S01.BMP";
        QTest::newRow("missing") << QByteArray("NOPE.BMP") << QByteArray() << QByteArray()
                                 << "ファイル NOPE.BMP は開けません";
        // The file exists here and on the next row, so the error can only come from the extension.
        // The message gives it as it was written, capital included, and a name without one is
        // reported as a lone dot.
        QTest::newRow("other extension") << QByteArray("card.Jpg") << QByteArray("card.Jpg") << QByteArray("x")
                                         << "拡張子 .Jpg の画像形式は処理できません";
        QTest::newRow("no extension") << QByteArray("card") << QByteArray("card") << QByteArray("x")
                                      << "拡張子 . の画像形式は処理できません";
        QTest::newRow("not a bitmap") << QByteArray("junk.bmp") << QByteArray("junk.bmp") << QByteArray(200, 'j')
                                      << "ビットマップイメージが不正です";
        QTest::newRow("ends early") << QByteArray("short.bmp") << QByteArray("short.bmp") << QByteArray("truncate")
                                    << "ストリームからの読み込みエラー";
        // Names are bytes: a leading ":" names a file, not one of the program's resources, and a
        // code page 932 name opens as it stands or, when only its UTF-8 twin exists, as that.
        QTest::newRow("colon") << QByteArray(":A.BMP") << QByteArray(":A.BMP") << card << "";
        QTest::newRow("code page 932") << QByteArray("\x8E\x44.BMP") << QByteArray("\x8E\x44.BMP") << card << "";
        QTest::newRow("code page 932, file in UTF-8")
            << QByteArray("\x8E\x44.BMP") << QByteArray("札.BMP") << card << "";
        // The message shows the name decoded from code page 932, not its raw bytes.
        QTest::newRow("code page 932, missing")
            << QByteArray("\x8E\x44.BMP") << QByteArray() << QByteArray() << "ファイル 札.BMP は開けません";
        // Bytes that do not form a readable name appear in the message as \x escapes, with the
        // plain letters between them kept.
        QTest::newRow("Latin-1, missing")
            << QByteArray("\xE9t\xE9.BMP") << QByteArray() << QByteArray() << "ファイル \\xE9t\\xE9.BMP は開けません";
    }

    void startUpPictures()
    {
        QFETCH(QByteArray, pictureName);
        QFETCH(QByteArray, diskName);
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        if (contents == "truncate" || contents == "copy of S01.BMP") {  // a real card picture, whole or cut short
            QFile card(QStringLiteral("S01.BMP"));
            QVERIFY(card.open(QIODevice::ReadOnly));
            // Read from the fresh copy of the table, before the card file is rewritten.
            contents = card.read(contents == "truncate" ? card.size() - 100 : card.size());
        }
        QFile cardFile(QStringLiteral("Card.dat"));
        QVERIFY(cardFile.open(QIODevice::ReadOnly));
        QByteArray rewritten;
        // Only lines of four fields are kept, which drops the empty piece after the last line
        // break. The first three fields stay and the fourth, the picture, becomes the row's name,
        // so it makes no difference which cards are dealt.
        for (const QByteArray& line : cardFile.readAll().split('\n')) {
            QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() == 4)
                rewritten += fields[0] + ' ' + fields[1] + ' ' + fields[2] + ' ' + pictureName + '\n';
        }
        // Closed before it is opened again, since an open QFile refuses a second open.
        cardFile.close();
        QVERIFY(cardFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cardFile.write(rewritten);
        cardFile.close();
        // The stream is closed at the end of this block, so the bytes are on disk before the
        // window reads them.
        if (!diskName.isEmpty()) {
            // By bytes: QFile would take the name as text, and ":A.BMP" as a resource.
            std::ofstream picture(diskName.toStdString(), std::ios::binary);
            picture.write(contents.constData(), contents.size());
            QVERIFY(picture.good());
        }
        try {
            TForm1 form;
            // Reached only if the constructor did not throw, so a row that expects a message fails
            // here.
            QVERIFY2(message.isEmpty(), "the window was built");
            QCOMPARE(Opaque(form.Image1->Picture()), Opaque(LoadPictureFile("S01.BMP")));
        } catch (const Exception& e) {
            // If a row that expects success throws, the empty message differs from the real one
            // and the text is printed.
            QCOMPARE(QString::fromStdString(e.Message()), message);
        }
    }

    // A card file that is a FIFO with no writer, or a folder, cannot be opened: the start fails
    // at once instead of waiting for good.
    void cardFileNotARegularFile_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("FIFO") << true;
        QTest::newRow("folder") << false;
    }

    void cardFileNotARegularFile()
    {
        QFETCH(bool, fifo);
        // Both mkfifo and mkdir fail while something of that name exists.
        QVERIFY(QFile::remove(QStringLiteral("Card.dat")));
        if (fifo)
            QCOMPARE(mkfifo("Card.dat", 0600), 0);
        else
            QVERIFY(QDir().mkdir(QStringLiteral("Card.dat")));
        try {
            TForm1 form;
            QFAIL("the window was built");
        } catch (const EFOpenError& e) {
            QCOMPARE(QString::fromStdString(e.Message()), QStringLiteral("ファイル Card.dat は開けません"));
        }
    }

    void playFailures_data()
    {
        using Step = std::function<void(TForm1&)>;
        QTest::addColumn<Step>("before");  // played and broken before the failing press
        // The %1 in a message stands for the picture of the card drawn next; playFailures() fills
        // it in, as the name is known only once the window exists.
        QTest::addColumn<QString>("message");
        QTest::addColumn<Step>("check");
        auto draw = [](TForm1& form) { Click(form, form.Image6); };
        // A picture file missing, or in its place a FIFO with no writer or a folder: each is a
        // file that cannot be opened, reported at once (a FIFO once froze the window).
        for (const char* kind : {"missing", "a FIFO", "a folder"}) {
            const std::string how = kind;
            // The steps run after this function has returned, so they hold copies of the kind and
            // of this helper instead of references to them.
            auto unusable = [how](const std::string& name) {
                QVERIFY(QFile::remove(Path(name)));
                if (how == "a FIFO")
                    QCOMPARE(mkfifo(name.c_str(), 0600), 0);
                else if (how == "a folder")
                    QVERIFY(QDir().mkdir(QString::fromStdString(name)));
            };
            // With card 1 marked, the draw takes Cards[5], whose picture has just been made
            // unusable.
            QTest::addRow("draw: card picture %s", kind) << Step([unusable](TForm1& form) {
                Click(form, form.HC1);
                unusable(form.Table.Cards[5]->ImageFile);
            }) << "ファイル %1 は開けません." << Step([](TForm1& form) {
                // The card has been taken from the deck, so NextCard went from 5 to 6, but the
                // failed picture stopped the draw before the hand was judged.
                QCOMPARE(form.Table.RoundOver, 0);
                QCOMPARE(form.Table.NextCard, 6);
                QVERIFY(form.Label19->isHidden());
                QCOMPARE(form.MarkCaption(1), "CHANGE");
            });
            QTest::addRow("draw: NEW_BOT1.BMP %s", kind) << Step([unusable](TForm1&) {
                unusable("NEW_BOT1.BMP");
            }) << "ファイル NEW_BOT1.BMP は開けません." << Step([](TForm1& form) {
                // The button picture comes last in a draw: the round is over and the banner and
                // score are shown, only the button keeps its old picture.
                QCOMPARE(form.Table.RoundOver, 1);
                QVERIFY(!form.Label19->isHidden());
                QCOMPARE(form.Label20->Caption(), QStringLiteral("スコア:%1").arg(form.Table.Score));
                QCOMPARE(form.Image6->Picture(), Opaque(LoadBitmapResource(QStringLiteral(":/pictures/button.bmp"))));
            });
            QTest::addRow("deal: CH_BOT1.BMP %s", kind) << Step([draw, unusable](TForm1& form) {
                draw(form);
                unusable("CH_BOT1.BMP");
            }) << "ファイル CH_BOT1.BMP は開けません." << Step([](TForm1& form) {
                // In a deal the button picture is loaded before the banner is hidden.
                QVERIFY(!form.Label19->isHidden());  // the judged hand stays on the table
                QCOMPARE(form.Image6->Picture(), FilePicture("NEW_BOT1.BMP"));
            });
        }
        QTest::newRow("deal: card pictures end early") << Step([draw](TForm1& form) {
            draw(form);
            // The pattern takes names of three characters such as S01.BMP and so leaves both
            // button pictures whole.
            for (const QString& name : QDir::current().entryList({"[SHDC]??.BMP"}, QDir::Files)) {
                QFile file(name);
                QVERIFY(file.open(QIODevice::ReadWrite));
                QVERIFY(file.resize(file.size() / 2));
            }
        }) << "ストリームからの読み込みエラー." << Step([](TForm1& form) {
            QCOMPARE(form.Table.RoundOver, 0);
            // The stake is taken and shown; the pictures and the banner are as they were.
            QCOMPARE(form.Label20->Caption(), QStringLiteral("スコア:%1").arg(form.Table.Score));
            QVERIFY(!form.Label19->isHidden());
            QCOMPARE(form.Image6->Picture(), FilePicture("CH_BOT1.BMP"));
        });
    }

    void playFailures()
    {
        using Step = std::function<void(TForm1&)>;
        QFETCH(Step, before);
        QFETCH(QString, message);
        QFETCH(Step, check);
        auto form = ShownForm();
        before(*form);
        // Read after the preparation and before the failing press. Only the rows with %1 in their
        // message use it.
        const std::string missingCard = form->Table.Cards[5]->ImageFile;
        const QImage image1 = form->Image1->Picture();
        // The preparation itself must run without an error, so what is reported below comes from
        // the failing press alone.
        QVERIFY(errors_.isEmpty());
        Click(*form, form->Image6);
        QCOMPARE(errors_,
                 (QStringList{QStringLiteral("Tarvello"),
                              message.contains("%1") ? message.arg(QString::fromStdString(missingCard)) : message}));
        // A failed load leaves the card on the table as it was, also when the deal had already
        // begun.
        QCOMPARE(form->Image1->Picture(), image1);
        check(*form);
        // Play goes on: the window takes clicks again.
        Click(*form, form->HC5);
        // No row marks card 5 beforehand, and its mark lies below the banner's band, so one click
        // must turn it to CHANGE.
        QCOMPARE(form->MarkCaption(5), "CHANGE");
    }

    void cardOfAnotherSize()
    {
        auto form = ShownForm();
        // The window already shows the original pictures; the smaller ones come into play with the
        // next loads.
        for (const QString& name : QDir::current().entryList({"[SHDC]??.BMP"}, QDir::Files))
            QVERIFY(Solid(100, 150, Qt::white).save(name, "BMP"));
        Click(*form, form->Image6);
        // The first press draws with no card marked and so loads no card picture; this one deals
        // and loads all five.
        Click(*form, form->Image6);
        QVERIFY(errors_.isEmpty());
        QCOMPARE(form->Image1->geometry(), QRect(8, 8, 100, 150));
        // The control takes the size of the new picture but keeps its corner, 8 + 4 * 112 = 456,
        // and the marks below do not move up.
        QCOMPARE(form->Image5->geometry(), QRect(456, 8, 100, 150));
        QCOMPARE(form->HC1->geometry(), QRect(32, 184, 70, 30));
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
