// The system environment's wiring of device notices into the panel, in a umockdev testbed: a uevent
// on the hidraw subsystem reaches CTactoraDlg::OnDeviceChange through udev's monitor and a socket
// notifier on the panel's thread. Run under umockdev-wrapper.
#include <gtest/gtest.h>
#include <umockdev.h>

#include <QLabel>
#include <QTest>

#include "app/device_environment.h"
#include "panel/control_ids.h"
#include "panel/control_sets.h"
#include "panel/tactora_dlg.h"
#include "tests/support/case_name.h"
#include "tests/support/message_recorder.h"
#include "tests/support/umockdev_wrapper.h"

namespace {

struct NoticeCase {
  const char* name;
  const char* action;  // the uevent
  bool registered;     // the panel has registered, as its first successful discovery does
  int connected;       // g_bConnected when the event comes
};

class HotplugWiring : public testing::TestWithParam<NoticeCase> {
 protected:
  void SetUp() override {
    if (!UnderUmockdevWrapper()) GTEST_SKIP() << "not running under umockdev-wrapper";
    testbed_ = umockdev_testbed_new();
    // A HID device that is not the controller: libudev lists it, discovery passes over it.
    gchar* hid = umockdev_testbed_add_device(testbed_, "hid", "0003:046D:C52B.0001", nullptr, nullptr,
                                             "HID_UNIQ", "", nullptr);
    gchar* hidraw = umockdev_testbed_add_device(testbed_, "hidraw", "hidraw0", hid, "dev", "241:0", nullptr,
                                                "DEVNAME", "/dev/hidraw0", nullptr);
    node_ = hidraw;
    g_free(hid);
    g_free(hidraw);

    environment_ = MakeSystemEnvironment();
    panel_ = std::make_unique<CTactoraDlg>(environment_->backend(),
                                           [this] { return environment_->RegisterForNotifications(); });
    environment_->Attach(*panel_);
  }
  void TearDown() override {
    panel_.reset();
    environment_.reset();
    if (testbed_) g_object_unref(testbed_);
    g_bConnected = 0;
  }

  QString DeviceInfo() const { return qobject_cast<QLabel*>(panel_->GetDlgItem(IDC_DEVICE_INFO))->text(); }

  MessageRecorder recorder_;
  UMockdevTestbed* testbed_ = nullptr;
  std::string node_;
  std::unique_ptr<DeviceEnvironment> environment_;
  std::unique_ptr<CTactoraDlg> panel_;
};

// Each notice below makes the panel look for its controller, which is not there: it shows the No
// device state, which it had not shown before.
TEST_P(HotplugWiring, UeventReachesThePanelsDeviceChangeHandler) {
  ASSERT_EQ(DeviceInfo(), "");
  if (GetParam().registered) {
    ASSERT_TRUE(environment_->RegisterForNotifications());
  }
  g_bConnected = GetParam().connected;

  umockdev_testbed_uevent(testbed_, node_.c_str(), GetParam().action);

  EXPECT_TRUE(QTest::qWaitFor([this] { return DeviceInfo() == "No device"; }, 5000));
  EXPECT_EQ(g_bConnected, 0);
  for (int id : DEVICE_CONTROLS) EXPECT_FALSE(panel_->GetDlgItem(id)->isEnabled()) << id;
  EXPECT_TRUE(recorder_.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    App, HotplugWiring,
    testing::Values(
        // Before registering, any change comes as the general notice, and the panel without its
        // controller looks on every such notice.
        NoticeCase{"AdditionBeforeRegistrationWhileDisconnected", "add", false, 0},
        // Once registered, a removal is a removal; the panel that had its controller looks again.
        NoticeCase{"RemovalAfterRegistrationWhileConnected", "remove", true, 1}),
    CaseName());

// Only demo mode says its controller is simulated.
TEST_F(HotplugWiring, PanelOverTheSystemsDevicesSaysNothingOfASimulation) {
  for (const QLabel* label : panel_->findChildren<QLabel*>())
    EXPECT_FALSE(label->text().contains("simulated", Qt::CaseInsensitive)) << label->text().toStdString();
}

}  // namespace
