/*
 * Checks message boxes in two ways: three tests use a MsgBoxRecorder, which takes the handler's
 * place, notes each call and answers without a window, and the last test opens real QMessageBox
 * windows. The handler is shared state, so a recorder has to go out of scope before a real box can
 * appear. MsgBox returns only once it is answered, so the clicks on a real box are queued before
 * the call.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "ui/MsgBox.h"
#include "ui/MsgBoxRecorder.h"

namespace {

TEST(MsgBox, TheRecorderSeesEveryCallWithTheProgramTitleByDefault)
{
    MsgBoxRecorder recorder;
    EXPECT_EQ(MsgBox("Nothing found: Sales"), MsgResult::OK);
    // The recorder was given no answer of its own, so a Yes/No box gets No.
    EXPECT_EQ(MsgBox("Export completed to x.xlsx\rWould you like to open the file?", MsgButtons::YesNo,
                     MsgIcon::Question, "Success!"),
              MsgResult::No);
    ASSERT_EQ(recorder.count(), 2);
    EXPECT_EQ(recorder.calls().at(0).title, "Ordavel");
    EXPECT_EQ(recorder.calls().at(0).buttons, MsgButtons::OK);
    EXPECT_EQ(recorder.calls().at(0).icon, MsgIcon::None);
    EXPECT_EQ(recorder.last().title, "Success!");
    EXPECT_EQ(recorder.last().text, "Export completed to x.xlsx\rWould you like to open the file?");
    EXPECT_EQ(recorder.last().icon, MsgIcon::Question);
    EXPECT_EQ(recorder.texts().first(), "Nothing found: Sales");
}

TEST(MsgBox, TheRecorderAnswersYesNoBoxesAsTold)
{
    MsgBoxRecorder recorder(MsgResult::Yes);
    EXPECT_EQ(MsgBox("open?", MsgButtons::YesNo), MsgResult::Yes);
    EXPECT_EQ(MsgBox("done"), MsgResult::OK); // an OK box can only answer OK
    recorder.setYesNoAnswer(MsgResult::OK);    // not an answer a Yes/No box has
    EXPECT_EQ(MsgBox("open?", MsgButtons::YesNo), MsgResult::No);
    int asked = 0;
    // The answerer is asked anew for each box, so its counter gives Yes to the first and No to the
    // second.
    recorder.setAnswerer([&](const MsgBoxCall&) { return ++asked == 1 ? MsgResult::Yes : MsgResult::No; });
    EXPECT_EQ(MsgBox("first", MsgButtons::YesNo), MsgResult::Yes);
    EXPECT_EQ(MsgBox("second", MsgButtons::YesNo), MsgResult::No);
    // Changing the answer or the answerer keeps the earlier calls: three boxes before the answerer
    // and two with it make 5.
    EXPECT_EQ(recorder.count(), 5);
    recorder.clear();
    EXPECT_TRUE(recorder.empty());
}

TEST(MsgBox, RecordersNestAndRestoreTheHandlerBefore)
{
    EXPECT_FALSE(msgBoxHandler());
    MsgBoxRecorder outer;
    {
        // While it lives, the inner recorder alone receives the calls; leaving the block puts the
        // outer one back, so recorders have to end in the reverse order of their creation.
        MsgBoxRecorder inner(MsgResult::Yes);
        EXPECT_EQ(MsgBox("inner", MsgButtons::YesNo), MsgResult::Yes);
        EXPECT_EQ(outer.count(), 0);
    }
    EXPECT_EQ(MsgBox("outer", MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(outer.texts(), QStringList{"outer"});
}

TEST(MsgBox, CarriageReturnsShowAsLineBreaks)
{
    // A \r\n pair is one line break, while two lone \r stay two.
    const std::pair<QString, QString> cases[] = {
        {"a\rb", "a\nb"}, {"a\r\nb", "a\nb"}, {"a\nb", "a\nb"}, {"\r\r", "\n\n"}, {"plain", "plain"},
    };
    for (const auto& [given, shown] : cases)
        EXPECT_EQ(msgBoxDisplayText(given), shown) << given.toStdString();
}

// The real box: its title, plain text with line breaks, buttons and icon, answered by a click.
TEST(MsgBox, TheRealBoxShowsTheTextAndReturnsTheClickedButton)
{
    // With a handler in place no window would open, and the queued click would find no box.
    ASSERT_FALSE(msgBoxHandler());
    QString seenTitle, seenText;
    // The starting values differ from the ones expected below, so a lambda that never ran cannot
    // pass for a correct box.
    Qt::TextFormat seenFormat = Qt::RichText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    int buttonCount = 0;
    // The zero timer fires inside the event loop that the open box runs, when the box is the
    // active modal widget. What the box shows is copied out there, since MsgBox itself returns
    // just the answer.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenFormat = box->textFormat();
        seenIcon = box->icon();
        buttonCount = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Yes)->click();
    });
    const MsgResult result = MsgBox("Export completed to <f>.xlsx\r\nWould you like to open the file?",
                                    MsgButtons::YesNo, MsgIcon::Exclamation);
    EXPECT_EQ(result, MsgResult::Yes);
    EXPECT_EQ(seenTitle, "Ordavel");
    // As plain text the <f> stays visible; rich text would take it for a tag.
    EXPECT_EQ(seenText, "Export completed to <f>.xlsx\nWould you like to open the file?");
    EXPECT_EQ(seenFormat, Qt::PlainText);
    EXPECT_EQ(seenIcon, QMessageBox::Warning);
    EXPECT_EQ(buttonCount, 2);

    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(MsgBox("again?", MsgButtons::YesNo, MsgIcon::Question, "Title"), MsgResult::No);

    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MsgBox("done", MsgButtons::OK, MsgIcon::Critical), MsgResult::OK);
}

} // namespace
