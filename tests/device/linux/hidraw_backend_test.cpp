// The whole link over the real hidraw backend, against FUSE-served nodes: discovery among decoys,
// the serial number, the transfer rules, unplug and replug.
#include "device/linux/hidraw_backend.h"

#include <cerrno>
#include <thread>

#include "tests/device/linux/hidraw_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/descriptors.h"
#include "tests/support/transfer_faults.h"

namespace {

TEST_F(HidrawLink, DiscoveryPassesOverEveryDecoyToTheController) {
  auto controller = NewController();
  const std::uint16_t vendor = CONTROLLER_VENDOR_ID, product = CONTROLLER_PRODUCT_IDS[1];
  VirtualHidrawNode busy =
      VirtualHidrawNode::Decoy("hidraw2", vendor, product, ControllerReportDescriptor({}));
  busy.openError = EBUSY;
  directory().Add(VirtualHidrawNode::Decoy("hidraw0", 0x046D, 0xC52B, BootKeyboard()));
  directory().Add(VirtualHidrawNode::Decoy("hidraw1", vendor, product, VendorFeatureCollection()));
  directory().Add(busy);
  ControllerDescription secondUsage;
  secondUsage.usage = 0x0002;
  directory().Add(
      VirtualHidrawNode::Decoy("hidraw3", vendor, product, ControllerReportDescriptor(secondUsage)));
  directory().Add(VirtualHidrawNode::Decoy("hidraw4", vendor, product, Bytes{0x05, 0x01}));  // unparsable
  directory().Add(VirtualHidrawNode::For(controller, "hidraw5"));

  ASSERT_TRUE(Discover());
  const HidCaps caps = slot_.caps();
  EXPECT_EQ(caps.usagePage, CONTROLLER_USAGE_PAGE);
  EXPECT_EQ(caps.usage, CONTROLLER_USAGE);
  EXPECT_EQ(caps.inputReportByteLength, 64);
  EXPECT_EQ(caps.outputReportByteLength, 64);
  for (const char* name : {"hidraw0", "hidraw1", "hidraw2", "hidraw3", "hidraw4", "hidraw5"})
    EXPECT_EQ(directory().openAttempts(name), 1) << name;

  ReportBuffer reply{};
  ASSERT_TRUE(Query(reply));
  const std::optional<ParameterBlock> block = DecodeParameterBlock(reply);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->xScale, controller->current().xScale);
  EXPECT_EQ(controller->commands(), std::vector<std::uint8_t>{CMD_QUERY_PARAMETERS});
}

TEST_F(HidrawLink, TheControllerAtTheLowerIndexWins) {
  directory().Add(VirtualHidrawNode::For(NewController(u"SECOND"), "hidraw7"));
  directory().Add(VirtualHidrawNode::For(NewController(u"FIRST"), "hidraw3"));
  ASSERT_TRUE(Discover());
  EXPECT_EQ(ReadSerialNumber(slot_.handle()), "FIRST");
}

TEST_F(HidrawLink, TheOutputLengthComesFromTheDescriptor) {
  ControllerDescription description;
  description.outputReportLength = 33;
  auto controller = std::make_shared<SimController>(description);
  directory().Add(VirtualHidrawNode::For(controller, "hidraw0"));
  ASSERT_TRUE(Discover());
  EXPECT_EQ(slot_.caps().outputReportByteLength, 33);

  ReportBuffer reply{};
  ASSERT_TRUE(Query(reply));
  ASSERT_TRUE(SendSaveCommand(Services(), slot_.handle()));
  const std::vector<FrameRecord> frames = controller->frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].writeLength, 33u);
  EXPECT_EQ(frames[1].writeLength, 8u);
  EXPECT_EQ(frames[1].Hex8(), "5A 70 00 00 00 00 00 CA");
}

struct NumberingCase {
  const char* name;
  bool numbered;
  std::uint16_t inputReportLength, outputReportLength;  // as HidCaps counts them
};

class ReportNumbering : public HidrawLink, public testing::WithParamInterface<NumberingCase> {};

// Whether the controller numbers its reports or not, the frames keep their byte positions: the
// reply header is the first byte a read delivers, the command header the first byte written.
TEST_P(ReportNumbering, DrivesTheControllerAlike) {
  const NumberingCase& c = GetParam();
  ControllerDescription description;
  description.numberedReports = c.numbered;
  description.inputReportLength = c.inputReportLength;
  description.outputReportLength = c.outputReportLength;
  auto controller = std::make_shared<SimController>(description);
  directory().Add(VirtualHidrawNode::For(controller, "hidraw0"));
  ASSERT_TRUE(Discover());
  EXPECT_EQ(slot_.caps().inputReportByteLength, c.inputReportLength);
  EXPECT_EQ(slot_.caps().outputReportByteLength, c.outputReportLength);

  ReportBuffer reply{};
  ASSERT_TRUE(Query(reply));
  const std::optional<ParameterBlock> block = DecodeParameterBlock(reply);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->xScale, DEFAULT_AXIS_SCALE);
  ASSERT_TRUE(Send(BuildCommandPacket(CMD_ENTER_CALIBRATION)));
  controller->QueueScript(TouchAt(0x0ABC, 0x0123, 0));
  ReportBuffer touch{};
  ASSERT_EQ(ReadReport(slot_.handle(), touch), DEVICE_TRANSFER_OK);
  EXPECT_EQ(DecodeTouchSample(touch).x, 0x0ABC);
  EXPECT_EQ(controller->frames()[0].writeLength, c.outputReportLength);
  EXPECT_EQ(controller->frames()[0].Hex8(), "5A 50 00 00 00 00 00 AA");
}

INSTANTIATE_TEST_SUITE_P(HidrawLink, ReportNumbering,
                         testing::Values(NumberingCase{"numbered", true, 64, 64},
                                         // 64 bytes of data in, 63 out: no id byte either way.
                                         NumberingCase{"unnumbered", false, 65, 64},
                                         NumberingCase{"unnumberedShort", false, 33, 33}),
                         CaseName());

TEST_F(HidrawLink, NoDevicesAndNoDirectoryAreDifferentFailures) {
  EXPECT_FALSE(Discover());
  EXPECT_TRUE(messages_.empty());

  auto missing = MakeHidrawBackend(MakeDirectorySource(directory().path() + "/absent"));
  EXPECT_FALSE(FindAndOpenDevice(
      *missing, slot_, [] { return true; }, Recorder()));
  EXPECT_EQ(messages_, std::vector<std::string>{DISCOVERY_FAILED_MESSAGE});
}

// 126 UTF-16 code units, the longest a USB string descriptor carries; its 63rd byte in UTF-8 would
// split the "é".
const std::u16string LONGEST_SERIAL = std::u16string(62, u'S') + u"\u00E9" + std::u16string(63, u'S');
const std::string LONGEST_SERIAL_TEXT = std::string(62, 'S') + "\xC3\xA9" + std::string(63, 'S');

struct SerialCase {
  const char* name;
  std::optional<std::u16string> serial;  // the controller's
  bool overUsb;                          // a USB device above the node, with its serial attribute
  bool uniqIoctl;                        // the kernel knows HIDIOCGRAWUNIQ
  std::optional<std::string> expected;
};

class HidrawSerial : public HidrawLink, public testing::WithParamInterface<SerialCase> {};

TEST_P(HidrawSerial, ComesWholeFromTheUsbDeviceElseFromTheUniq) {
  const SerialCase& c = GetParam();
  ControllerDescription description;
  description.serial = c.serial;
  VirtualHidrawNode node = VirtualHidrawNode::For(std::make_shared<SimController>(description), "hidraw0");
  if (!c.overUsb) node.usbSerial.reset();
  node.uniqIoctl = c.uniqIoctl;
  directory().Add(node);
  ASSERT_TRUE(Discover());
  EXPECT_EQ(ReadSerialNumber(slot_.handle()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    HidrawLink, HidrawSerial,
    testing::Values(SerialCase{"longestOverUsb", LONGEST_SERIAL, true, true, LONGEST_SERIAL_TEXT},
                    // Bluetooth or I2C: only the 63 bytes of whole characters the kernel keeps.
                    SerialCase{"longestWithoutUsb", LONGEST_SERIAL, false, true, std::string(62, 'S')},
                    SerialCase{"oldKernelWithoutUsb", LONGEST_SERIAL, false, false, std::string(62, 'S')},
                    SerialCase{"utf8", u"\u00E9t\u00E9", true, true, "\xC3\xA9t\xC3\xA9"},
                    SerialCase{"deviceHasNoSerial", std::nullopt, true, true, std::nullopt},
                    SerialCase{"noSerialWithoutUsb", std::nullopt, false, false, std::nullopt}),
    CaseName());

class HidrawTransfers : public HidrawLink {
 protected:
  void SetUp() override {
    HidrawLink::SetUp();
    if (IsSkipped()) return;
    directory().Add(VirtualHidrawNode::For(controller_, "hidraw0"));
    ASSERT_TRUE(Discover());
  }
  std::shared_ptr<SimController> controller_ = NewController();
};

class HidrawTransferFaults : public HidrawTransfers, public testing::WithParamInterface<TransferFaultCase> {};

// On real time the outcome and the messages are checked, never the durations.
TEST_P(HidrawTransferFaults, FollowTheTransferRules) {
  const TransferFaultCase& c = GetParam();
  // The kernel would hold a write the device never takes for 5 s; 1.5 s is past our bound as well.
  directory().SetKernelWriteTimeout(std::chrono::milliseconds(1500));
  controller_->InjectFault(CMD_QUERY_PARAMETERS, c.fault);
  ReportBuffer reply{};
  EXPECT_EQ(Query(reply), c.succeeds);
  std::vector<std::string> texts;
  for (const RecordedMessage& message : c.messages) texts.push_back(message.text);
  EXPECT_EQ(messages_, texts);
}

std::vector<TransferFaultCase> OnRealTime(std::vector<TransferFaultCase> cases) {
  std::erase_if(cases, [](const TransferFaultCase& c) { return c.onlyOnVirtualTime; });
  return cases;
}

INSTANTIATE_TEST_SUITE_P(HidrawLink, HidrawTransferFaults, testing::ValuesIn(OnRealTime(TransferFaults())),
                         CaseName());

TEST_F(HidrawTransfers, AWriteThatTimedOutIsNotSentLater) {
  // Long enough that the next write also runs out its whole wait behind this one.
  directory().SetKernelWriteTimeout(std::chrono::milliseconds(3500));
  controller_->InjectFault(ANY_COMMAND, {FaultKind::WriteTimeout, {}});
  const ReportBuffer swap = BuildCommandPacket(CMD_SET_SWAP_XY, 0, 1);
  EXPECT_EQ(WriteReport(slot_.handle(), swap.data(), 64), DEVICE_TRANSFER_TIMEOUT);
  // Queued behind the stuck write, this one is withdrawn when its own wait runs out.
  const ReportBuffer save = BuildCommandPacket(CMD_SAVE_PARAMETERS);
  EXPECT_EQ(WriteReport(slot_.handle(), save.data(), 8), DEVICE_TRANSFER_TIMEOUT);
  // Both waits have run out, so the kernel lets go of the stuck write within another 1.5 s.
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));
  ReportBuffer reply{};
  ASSERT_TRUE(Query(reply)) << "the writer recovers once the kernel lets go";
  EXPECT_EQ(controller_->commands(), std::vector<std::uint8_t>{CMD_QUERY_PARAMETERS});
}

TEST_F(HidrawTransfers, ReadsSeeOnlyTheControllersCollection) {
  // A touch screen's interface: the digitizer's touch reports share the node with the controller.
  ControllerDescription description;
  description.touchCollectionIds = {0x01};
  auto controller = std::make_shared<SimController>(description);
  directory().Remove("hidraw0");
  directory().Add(VirtualHidrawNode::For(controller, "hidraw1"));
  ASSERT_TRUE(Discover());
  EXPECT_EQ(slot_.caps().inputReportByteLength, 64);

  // The touches are queued ahead of the reply: without the filter the read would hand over a touch.
  controller->TouchScreen(3);
  const ReportBuffer query = BuildCommandPacket(CMD_QUERY_PARAMETERS);
  ASSERT_EQ(WriteReport(slot_.handle(), query.data(), 64), DEVICE_TRANSFER_OK);
  ReportBuffer reply{};
  ASSERT_EQ(ReadReport(slot_.handle(), reply), DEVICE_TRANSFER_OK);
  EXPECT_TRUE(DecodeParameterBlock(reply));
}

TEST_F(HidrawTransfers, TouchReportsArriveOneByOne) {
  ReportBuffer reply{};
  ASSERT_TRUE(Transact(Services(), slot_.handle(), BuildCommandPacket(CMD_ENTER_CALIBRATION), 8, reply));
  controller_->QueueScript(TouchAt(0x0FFF, 0x0123, 2));
  std::vector<std::uint8_t> events;
  for (int i = 0; i < 4; ++i) {
    ReportBuffer report{};
    ASSERT_EQ(ReadReport(slot_.handle(), report), DEVICE_TRANSFER_OK);
    const TouchSample sample = DecodeTouchSample(report);
    events.push_back(sample.event);
    EXPECT_EQ(sample.x, 0x0FFF);
    EXPECT_EQ(sample.y, 0x0123);
  }
  EXPECT_EQ(events, (std::vector<std::uint8_t>{TOUCH_DOWN, TOUCH_HOLD, TOUCH_HOLD, TOUCH_UP}));
}

TEST_F(HidrawTransfers, UnplugDuringAReadGivesTheEmptyReportAndReplugIsFoundAgain) {
  ReportBuffer reply{};
  ASSERT_TRUE(Transact(Services(), slot_.handle(), BuildCommandPacket(CMD_ENTER_CALIBRATION), 8, reply));
  // One touch, then the cable is pulled while the sampler waits for the next.
  controller_->QueueScript(TouchAt(100, 200, 0));
  controller_->QueueScript({ScriptStep{ScriptStep::Kind::Unplug, {}}});
  ReportBuffer report{};
  ASSERT_EQ(ReadReport(slot_.handle(), report), DEVICE_TRANSFER_OK);
  ASSERT_EQ(ReadReport(slot_.handle(), report), DEVICE_TRANSFER_OK);
  ReportBuffer gone;
  gone.fill(0xEE);
  ASSERT_EQ(ReadReport(slot_.handle(), gone), DEVICE_TRANSFER_OK);
  EXPECT_TRUE(DecodeTouchSample(gone).empty);

  const ReportBuffer query = BuildCommandPacket(CMD_QUERY_PARAMETERS);
  EXPECT_EQ(WriteReport(slot_.handle(), query.data(), 64), DEVICE_TRANSFER_FAILED);
  EXPECT_FALSE(Discover());

  controller_->Replug();
  ASSERT_TRUE(Discover());
  EXPECT_EQ(ReadSerialNumber(slot_.handle()), "TC-4070-000123");
  EXPECT_TRUE(Query(reply));
}

TEST_F(HidrawTransfers, AReadWaitingWhenTheCableIsPulledCompletesEmpty) {
  ReportBuffer report;
  report.fill(0xEE);
  std::uint8_t code = DEVICE_TRANSFER_TIMEOUT;
  std::thread reader([&] { code = ReadReport(slot_.handle(), report); });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  controller_->Unplug();
  reader.join();
  EXPECT_EQ(code, DEVICE_TRANSFER_OK);
  EXPECT_TRUE(DecodeTouchSample(report).empty);
}

struct AccessCase {
  const char* name;
  int deniedOpens;
  int openError;
  std::chrono::seconds age;
  bool found;
  bool retried;
};

class FreshNodeAccess : public HidrawLink, public testing::WithParamInterface<AccessCase> {};

TEST_P(FreshNodeAccess, IsRetriedOnlyWhileTheNodeIsNew) {
  const AccessCase& c = GetParam();
  VirtualHidrawNode node = VirtualHidrawNode::For(NewController(), "hidraw0");
  node.deniedOpens = c.deniedOpens;
  node.openError = c.openError;
  node.age = c.age;
  directory().Add(node);
  EXPECT_EQ(Discover(), c.found);
  EXPECT_EQ(directory().openAttempts("hidraw0") > 1, c.retried);
}

INSTANTIATE_TEST_SUITE_P(HidrawLink, FreshNodeAccess,
                         testing::Values(
                             // udev is still granting the session access as we look.
                             AccessCase{"grantedWhileWeRetry", 2, 0, std::chrono::seconds(0), true, true},
                             AccessCase{"neverGranted", 0, EACCES, std::chrono::seconds(0), false, true},
                             // A node that has refused us for an hour is not going to change its mind.
                             AccessCase{"oldAndRefusing", 0, EACCES, std::chrono::seconds(3600), false,
                                        false},
                             AccessCase{"busyIsNotRetried", 0, EBUSY, std::chrono::seconds(0), false, false}),
                         CaseName());

}  // namespace
