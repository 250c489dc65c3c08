// Failures over the real hidraw backend and what is known of them: the reason each transport
// outcome carries, read errors other than an unplug, a write the kernel still holds when its
// connection closes, and the survey, the choice of controller and the refused open that the command
// line and the panel build on.
#include <cerrno>
#include <filesystem>
#include <thread>

#include "device/survey.h"
#include "tests/device/linux/hidraw_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/descriptors.h"

namespace {

using namespace std::chrono_literals;

struct Outcome {
  TransferStatus status;
  std::error_code error;
};

struct ReasonCase {
  const char* name;
  // Does one thing to the controller and its open node; says how the transport took it.
  std::function<Outcome(SimController&, HidConnection&)> act;
  TransferStatus status;
  std::errc error;
};

class TransportReasons : public HidrawLink, public testing::WithParamInterface<ReasonCase> {};

TEST_P(TransportReasons, AreKeptWithEachFailure) {
  auto controller = NewController();
  directory().Add(VirtualHidrawNode::For(controller, "hidraw0"));
  OpenOutcome opened = backend_->Open(PathOf("hidraw0"));
  ASSERT_TRUE(opened.connection) << opened.error.message();
  const Outcome outcome = GetParam().act(*controller, *opened.connection);
  EXPECT_EQ(outcome.status, GetParam().status);
  EXPECT_EQ(outcome.error, GetParam().error) << outcome.error.message();
}

Outcome WriteSave(HidConnection& connection) {
  const ReportBuffer save = BuildCommandPacket(CMD_SAVE_PARAMETERS);
  const WriteOutcome written = connection.Write({save.data(), 8}, TRANSFER_WAIT);
  return {written.status, written.error};
}

Outcome ReadOne(HidConnection& connection) {
  ReportBuffer report{};
  const ReadOutcome read = connection.Read(report, TRANSFER_WAIT);
  return {read.status, read.error};
}

INSTANTIATE_TEST_SUITE_P(
    HidrawLink, TransportReasons,
    testing::Values(ReasonCase{"writeRefused",
                               [](SimController& c, HidConnection& node) {
                                 c.InjectFault(ANY_COMMAND, {FaultKind::WriteFailure});
                                 return WriteSave(node);
                               },
                               TransferStatus::Failed, std::errc::io_error},
                    ReasonCase{"writeAfterUnplug",
                               [](SimController& c, HidConnection& node) {
                                 c.Unplug();
                                 return WriteSave(node);
                               },
                               TransferStatus::Failed, std::errc::no_such_device},
                    // Completed without data: the link's empty report, and why.
                    ReasonCase{"readAfterUnplug",
                               [](SimController& c, HidConnection& node) {
                                 c.Unplug();
                                 return ReadOne(node);
                               },
                               TransferStatus::Completed, std::errc::io_error},
                    ReasonCase{
                        "readError",
                        [](SimController& c, HidConnection& node) {
                          c.InjectFault(ANY_COMMAND, {FaultKind::ReadError, {}, std::errc::protocol_error});
                          WriteSave(node);
                          return ReadOne(node);
                        },
                        TransferStatus::Failed, std::errc::protocol_error}),
    CaseName());

TEST_F(HidrawLink, AnOpenThatFailsSaysWhy) {
  VirtualHidrawNode locked = VirtualHidrawNode::For(NewController(), "hidraw0");
  locked.openError = EACCES;
  directory().Add(locked);
  EXPECT_EQ(backend_->Open(PathOf("hidraw0")).error, std::errc::permission_denied);
  EXPECT_EQ(backend_->Open(PathOf("hidraw9")).error, std::errc::no_such_file_or_directory);
}

TEST_F(HidrawLink, AnInterruptedReadIsMadeAgain) {
  auto controller = NewController();
  directory().Add(VirtualHidrawNode::For(controller, "hidraw0"));
  ASSERT_TRUE(Discover());
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::ReadError, {}, std::errc::interrupted});
  ReportBuffer reply{};
  EXPECT_TRUE(Query(reply));
  EXPECT_TRUE(DecodeParameterBlock(reply));
  EXPECT_TRUE(messages_.empty());
}

bool Eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 200; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return condition();
}

// A discovery replaces the handle while the kernel still holds the old one's write: closing it does
// not wait for the kernel, and the node stays open until the write returns. Writes to one device
// queue behind the stuck one, on its interrupt endpoint as on the virtual node, so the new handle
// is tried once the kernel has let go.
TEST_F(HidrawLink, AWriteStuckInTheKernelOutlivesItsConnection) {
  auto controller = NewController();
  directory().Add(VirtualHidrawNode::For(controller, "hidraw0"));
  directory().SetKernelWriteTimeout(3000ms);
  ASSERT_TRUE(Discover());
  controller->InjectFault(CMD_SET_SWAP_XY, {FaultKind::WriteTimeout});
  const ReportBuffer swap = BuildCommandPacket(CMD_SET_SWAP_XY, 0, 1);
  EXPECT_EQ(WriteReport(slot_.handle(), swap.data(), 64), DEVICE_TRANSFER_TIMEOUT);

  ASSERT_TRUE(Discover());
  EXPECT_EQ(directory().openFiles("hidraw0"), 2) << "the stuck write keeps its node open";
  EXPECT_TRUE(Eventually([&] { return directory().openFiles("hidraw0") == 1; }))
      << "the node closes once the kernel lets go";
  ReportBuffer reply{};
  EXPECT_TRUE(Query(reply));
  EXPECT_EQ(controller->commands(), std::vector<std::uint8_t>{CMD_QUERY_PARAMETERS});
  EXPECT_TRUE(messages_.empty());
}

// A node with the controller's ids that this user may not open, between a keyboard and the
// controller.
class HidrawRefusal : public HidrawLink {
 protected:
  void AddLockedController(const std::string& name) {
    VirtualHidrawNode locked = VirtualHidrawNode::For(NewController(u"LOCKED"), name);
    locked.openError = EACCES;
    directory().Add(locked);
  }
};

TEST_F(HidrawRefusal, TheSurveySaysWhatEachNodeIsAndWhy) {
  directory().Add(VirtualHidrawNode::Decoy("hidraw0", 0x046D, 0xC52B, BootKeyboard()));
  AddLockedController("hidraw1");
  directory().Add(VirtualHidrawNode::For(NewController(), "hidraw2"));
  const std::optional<std::vector<InterfaceVerdict>> survey = SurveyInterfaces(*backend_);
  ASSERT_TRUE(survey);
  ASSERT_EQ(survey->size(), 3u);

  const InterfaceVerdict& keyboard = (*survey)[0];
  EXPECT_EQ(keyboard.verdict, Verdict::OtherDevice);
  EXPECT_EQ(keyboard.path, PathOf("hidraw0"));
  ASSERT_TRUE(keyboard.caps);
  EXPECT_EQ(keyboard.caps->usagePage, 0x01);
  EXPECT_EQ(keyboard.caps->usage, 0x06);

  const InterfaceVerdict& locked = (*survey)[1];
  EXPECT_EQ(locked.verdict, Verdict::NotOpenable);
  EXPECT_EQ(locked.error, std::errc::permission_denied);
  ASSERT_TRUE(locked.ids) << "udev lists the ids of a node that will not open";
  EXPECT_EQ(locked.ids->vendorId, CONTROLLER_VENDOR_ID);
  EXPECT_EQ(locked.ids->productId, CONTROLLER_PRODUCT_IDS[0]);

  EXPECT_EQ((*survey)[2].verdict, Verdict::Controller);
  EXPECT_EQ((*survey)[2].serial, "TC-4070-000123") << "read through the open node";
}

TEST_F(HidrawRefusal, IsNotNoDevice) {
  AddLockedController("hidraw0");
  EXPECT_FALSE(Discover());
  EXPECT_TRUE(slot_.accessRefused());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(HidrawRefusal, TheChosenControllerOpensPastIt) {
  directory().Add(VirtualHidrawNode::For(NewController(u"FIRST"), "hidraw0"));
  AddLockedController("hidraw1");
  directory().Add(VirtualHidrawNode::For(NewController(u"SECOND"), "hidraw2"));

  const ChosenController bySerial = OpenChosenController(*backend_, {"SECOND", std::nullopt});
  ASSERT_TRUE(bySerial.device);
  EXPECT_EQ(bySerial.path, PathOf("hidraw2"));
  EXPECT_EQ(ReadSerialNumber(bySerial.device), "SECOND");

  const ChosenController byNode = OpenChosenController(*backend_, {std::nullopt, PathOf("hidraw1")});
  EXPECT_FALSE(byNode.device);
  EXPECT_TRUE(byNode.accessRefused);
}

// As a udev rule's symbolic link names a node: the link leads to the node enumeration lists.
TEST_F(HidrawRefusal, ALinkToTheNodeChoosesIt) {
  directory().Add(VirtualHidrawNode::For(NewController(u"FIRST"), "hidraw0"));
  directory().Add(VirtualHidrawNode::For(NewController(u"SECOND"), "hidraw1"));
  const std::filesystem::path link = std::filesystem::absolute(testing::TempDir()) / "tactora-touchscreen";
  std::filesystem::remove(link);
  std::filesystem::create_symlink(PathOf("hidraw1"), link);
  const ChosenController chosen = OpenChosenController(*backend_, {std::nullopt, link.string()});
  std::filesystem::remove(link);
  ASSERT_TRUE(chosen.device);
  EXPECT_EQ(chosen.path, PathOf("hidraw1"));
  EXPECT_EQ(ReadSerialNumber(chosen.device), "SECOND");
}

}  // namespace
