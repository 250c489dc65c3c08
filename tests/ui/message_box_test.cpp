// The real message box, and the hop from a worker thread to the UI thread.
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "tests/support/message_recorder.h"
#include "ui/app_name.h"

namespace {

// What the box showed, copied out while it was still open, because the box is gone once
// AppMessageBox returns.
struct SeenBox {
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  Qt::TextFormat format = Qt::AutoText;
};

// Reads the box that AppMessageBox puts up, then presses its OK button.
SeenBox ShowAndDismiss(const QString& text, MessageIcon icon) {
  SeenBox seen;
  // Queued before the box opens, because AppMessageBox blocks. The zero timer fires inside the
  // box's own event loop, when the box is the active modal widget. Capturing `seen` by reference
  // works because this frame is still waiting in AppMessageBox at that point.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = {box->windowTitle(), box->text(), box->icon(), {}, box->textFormat()};
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    // The click ends the modal loop, which lets AppMessageBox below return.
    box->button(QMessageBox::Ok)->click();
  });
  AppMessageBox(nullptr, text, icon);
  return seen;
}

TEST(MessageBox, IsCaptionedWithTheApplicationNameAndOffersOnlyOk) {
  const SeenBox warning =
      ShowAndDismiss("Can't write to the device. \"DEVICE_TRANSFER_FAILED\"", MessageIcon::Warning);
  EXPECT_EQ(warning.caption, ApplicationName());
  EXPECT_EQ(warning.text, "Can't write to the device. \"DEVICE_TRANSFER_FAILED\"");
  EXPECT_EQ(warning.icon, QMessageBox::Warning);
  EXPECT_EQ(warning.buttons, QStringList{"OK"});

  // With automatic format detection the tags would be rendered as bold text, so this text would
  // expose a box that lacks the plain format.
  const SeenBox plain = ShowAndDismiss("<b>No device</b>", MessageIcon::None);
  EXPECT_EQ(plain.icon, QMessageBox::NoIcon);
  EXPECT_EQ(plain.format, Qt::PlainText) << "texts are never taken for markup";
}

// Where the box that AppMessageBox puts up for `owner` appears.
QRect PlaceOfBox(QWidget* owner) {
  QRect place;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // Read before the click, while the box is still on the screen; the frame includes any window
    // decoration.
    place = box->frameGeometry();
    box->button(QMessageBox::Ok)->click();
  });
  AppMessageBox(owner, "Can't read from the device. \"DEVICE_TRANSFER_TIMEOUT\"", MessageIcon::Warning);
  return place;
}

// A box raised while its owner is being initialised comes before the owner is shown, when the
// owner's place on the screen is not known yet.
TEST(MessageBox, BeforeItsOwnerIsShownItIsCentredOnTheScreen) {
  // Never shown, so the box has to take the branch that centres it on the screen instead of over
  // the owner.
  QWidget owner;
  owner.resize(455, 324);
  const QRect place = PlaceOfBox(&owner);
  const QPoint middle = owner.screen()->availableGeometry().center();
  // One pixel of slack absorbs the rounding when the centre of an even-sized rectangle is taken in
  // whole pixels.
  EXPECT_LE(std::abs(place.center().x() - middle.x()), 1) << place.x() << "," << place.y();
  EXPECT_LE(std::abs(place.center().y() - middle.y()), 1) << place.x() << "," << place.y();
}

TEST(MessageBox, OverAShownOwnerItStaysOverTheOwner) {
  QWidget owner;
  // Off to the top left on purpose: the owner's centre is near (267, 211), so a box over the owner
  // can be told from one in the middle of the screen.
  owner.setGeometry(40, 50, 455, 324);
  owner.show();
  // The box chooses its place by whether the owner is visible, so the owner must be up first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  const QRect place = PlaceOfBox(&owner);
  EXPECT_TRUE(owner.frameGeometry().contains(place.center())) << place.x() << "," << place.y();
  EXPECT_FALSE(place.contains(owner.screen()->availableGeometry().center()));
}

TEST(MessageBox, FromAWorkerShowsOnTheUiThreadAndBlocksTheWorkerUntilDismissed) {
  MessageRecorder recorder;
  std::atomic<bool> workerReturned = false;
  // Starts as true, so the test also fails if the recorder's hook never runs.
  bool returnedBeforeDismissal = true;
  recorder.OnShow([&] { returnedBeforeDismissal = workerReturned; });

  // The worker blocks until this thread handles its call, so the loop below has to process events
  // before the join; joining first would deadlock. The 10 ms limit lets the loop look at the flag
  // again regularly.
  std::thread worker([&] {
    AppMessageBox(nullptr, "Can't read from the device. \"DEVICE_TRANSFER_TIMEOUT\"", MessageIcon::Warning);
    workerReturned = true;
  });
  while (!workerReturned) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  worker.join();

  EXPECT_EQ(recorder.messages(), std::vector<RecordedMessage>{READ_TIMEOUT});
  // An assertion rather than an expectation, because the next line indexes the first element.
  ASSERT_EQ(recorder.threads().size(), 1u);
  EXPECT_EQ(recorder.threads()[0], std::this_thread::get_id());
  EXPECT_FALSE(returnedBeforeDismissal);
}

// No event loop is running here, so the message can only be recorded if the call is made directly
// instead of being queued.
TEST(MessageBox, OnTheUiThreadIsShownDirectly) {
  MessageRecorder recorder;
  AppMessageBox(nullptr, "Can't get the information of the device.", MessageIcon::None);
  EXPECT_EQ(recorder.messages(),
            (std::vector<RecordedMessage>{{"Can't get the information of the device.", MessageIcon::None}}));
}

}  // namespace
