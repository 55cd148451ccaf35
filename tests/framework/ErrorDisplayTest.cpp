// The default error display: its text rule, its caption, and the message box it shows.

#include "ErrorDisplay.h"
#include "Exception.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The table pins a comparison of the last character with the full stop: "0" and kana sort after it
// and gain one, while "!", a blank and the full stop itself do not. An empty message has no last
// character and stays empty.
TEST(ErrorDisplay, AppendsAFullStopAfterCharactersThatSortAfterIt)
{
    struct Case {
        std::string Message;
        std::string Shown;
    };
    const std::vector<Case> cases = {
        {"ファイル NEW_BOT1.BMP は開けません", "ファイル NEW_BOT1.BMP は開けません."},
        {"拡張子 . の画像形式は処理できません", "拡張子 . の画像形式は処理できません."},
        {"ストリームからの読み込みエラー", "ストリームからの読み込みエラー."},
        {"Already ends.", "Already ends."},
        {"Ends in a slash/", "Ends in a slash/."},  // "/" is just after "."
        {"Ends in a digit 0", "Ends in a digit 0."},
        {"Ends in a hyphen-", "Ends in a hyphen-"},  // "-" is just before "."
        {"Exclaims!", "Exclaims!"},
        {"Trailing blank ", "Trailing blank "},
        {"Outside the basic plane 🂡", "Outside the basic plane 🂡."},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        EXPECT_EQ(ExceptionDisplayText(Exception(c.Message)).toStdString(), c.Shown);
    }
}

TEST(ErrorDisplay, HookSeesTitleAndTextInsteadOfABox)
{
    SetApplicationTitle("Tarvello");
    std::vector<std::pair<QString, QString>> shown;
    // The hook keeps a reference to shown, so it is cleared below before shown goes out of scope;
    // clearing it also lets later tests get the real box.
    SetErrorDisplayHook([&](const QString& caption, const QString& text) { shown.emplace_back(caption, text); });
    ShowException(EFOpenError("ファイル CH_BOT1.BMP は開けません"));
    ShowException(EReadError("ストリームからの読み込みエラー"));
    SetErrorDisplayHook({});
    // Fatal on a wrong count, because the checks below index both entries.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "Tarvello");
    EXPECT_EQ(shown[0].second, QString::fromUtf8("ファイル CH_BOT1.BMP は開けません."));
    EXPECT_EQ(shown[1].second, QString::fromUtf8("ストリームからの読み込みエラー."));
    EXPECT_EQ(ApplicationTitle(), "Tarvello");
}

// Without a hook the real box comes up, modal; the test inspects it and presses its OK button.
TEST(ErrorDisplay, MessageBoxHasTitleErrorIconAndOneOkButton)
{
    SetApplicationTitle("Tarvello");
    bool seen = false;
    // Queued before ShowException, which blocks while the modal box is open; the zero timer fires
    // inside the box's own event loop, when the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle(), "Tarvello");
        EXPECT_EQ(box->text(), QString::fromUtf8("メタファイルが不正です."));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->buttons().size(), 1);
        // The click ends the modal loop, so ShowException returns.
        box->button(QMessageBox::Ok)->click();
    });
    ShowException(EInvalidGraphic("メタファイルが不正です"));
    // Fails if the timer's function never reached a box, when none of its checks would have run.
    EXPECT_TRUE(seen);
}

}  // namespace
