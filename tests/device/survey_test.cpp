// What the command line and the panel learn of the interfaces beyond "found" or "not found": the
// verdict on every interface, the controller a user chose, and a controller this user may not open.
#include "device/survey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/device/link_fixture.h"
#include "tests/support/case_name.h"

namespace {

// A decoy built with these ids looks like the controller by vendor and product, so only its
// collection can give it away.
const std::uint16_t VID = CONTROLLER_VENDOR_ID;
const std::uint16_t PID = CONTROLLER_PRODUCT_IDS[1];

// Makes a separate controller on each call, so tests can tell by the serial, or by the recorded
// commands, which one was opened.
std::shared_ptr<SimController> ControllerWithSerial(std::u16string serial) {
  ControllerDescription description;
  description.serial = std::move(serial);
  return std::make_shared<SimController>(description);
}

// Works on a copy and sets the error that opening it will report. The interface stays listed with
// its ids, which is how a refused controller can still be recognised.
SimInterface Refusing(SimInterface interface, std::errc error) {
  interface.openError = std::make_error_code(error);
  return interface;
}

SimInterface WithCapsUnreadable(SimInterface interface) {
  interface.capsReadable = false;
  return interface;
}

SimInterface WithAttributesUnreadable(SimInterface interface) {
  interface.attributesReadable = false;
  return interface;
}

SimInterface WithPathUnreadable(SimInterface interface) {
  interface.pathReadable = false;
  return interface;
}

// 65 is one byte more than the 64 that the accepted controllers in these tests have, so it probes
// the limit itself.
SimInterface WideOutput() {
  ControllerDescription wide;
  wide.outputReportLength = 65;
  return SimInterface::For(std::make_shared<SimController>(wide));
}

// One interface of every kind discovery tells apart, in this order.
std::vector<SimInterface> EveryKind(const std::shared_ptr<SimController>& controller) {
  // The order must match EVERY_KIND_VERDICTS entry by entry, and tests index into it. The usable
  // controller comes last, so reaching it proves that nothing before it ended the search.
  return {SimInterface::Decoy(0x046D, 0xC077),
          WithPathUnreadable(SimInterface::Decoy(0x046D, 0xC078)),
          Refusing(SimInterface::For(ControllerWithSerial(u"LOCKED")), std::errc::permission_denied),
          WithAttributesUnreadable(SimInterface::Decoy(0x046D, 0xC079)),
          WithCapsUnreadable(SimInterface::For(ControllerWithSerial(u"BLIND"))),
          SimInterface::Decoy(VID, PID, 0x00FF, 0x0002),
          WideOutput(),
          SimInterface::For(controller)};
}

const std::vector<Verdict> EVERY_KIND_VERDICTS = {Verdict::OtherDevice,
                                                  Verdict::PathUnreadable,
                                                  Verdict::NotOpenable,
                                                  Verdict::AttributesUnreadable,
                                                  Verdict::CapabilitiesUnreadable,
                                                  Verdict::OtherCollection,
                                                  Verdict::OutputReportTooLong,
                                                  Verdict::Controller};

// Reduces the records to their verdicts, so that a whole search can be compared with one list.
std::vector<Verdict> VerdictsOf(const std::vector<InterfaceVerdict>& interfaces) {
  std::vector<Verdict> verdicts;
  for (const InterfaceVerdict& seen : interfaces) verdicts.push_back(seen.verdict);
  return verdicts;
}

class Survey : public testing::Test, protected LinkFixture {
 protected:
  // The order of adding is the order of listing, and it also fixes the default paths: the first
  // interface becomes sim:0.
  void Add(const std::vector<SimInterface>& interfaces) {
    for (const SimInterface& interface : interfaces) backend.Add(interface);
  }
};

TEST_F(Survey, JudgesEveryInterfaceAndGoesOnWhereDiscoveryStops) {
  Add(EveryKind(controller));
  const std::optional<std::vector<InterfaceVerdict>> survey = SurveyInterfaces(backend);
  ASSERT_TRUE(survey);
  EXPECT_EQ(VerdictsOf(*survey), EVERY_KIND_VERDICTS);

  const InterfaceVerdict& mouse = (*survey)[0];
  EXPECT_EQ(mouse.path, "sim:0");
  // Capabilities are read even for a device already ruled out by its ids.
  ASSERT_TRUE(mouse.ids && mouse.caps);
  EXPECT_EQ(mouse.ids->vendorId, 0x046D);
  EXPECT_EQ(mouse.caps->usagePage, 0x0001) << "a list shows every interface's usage";
  // The entry is kept without a path; dropping it would shift every later verdict.
  EXPECT_EQ((*survey)[1].path, std::nullopt);
  // Known only as the system lists it, with the reason it would not open.
  const InterfaceVerdict& locked = (*survey)[2];
  ASSERT_TRUE(locked.ids);
  EXPECT_EQ(locked.ids->vendorId, VID);
  EXPECT_EQ(locked.error, std::errc::permission_denied);
  // Capabilities need an open device, so a refused one has none, while its ids come from the
  // listing.
  EXPECT_FALSE(locked.caps);
  EXPECT_EQ((*survey)[7].caps->outputReportByteLength, 64);
}

// One judgement decides both: what discovery saw before it stopped is the survey's beginning.
TEST_F(Survey, AgreesWithDiscoveryAsFarAsDiscoveryLooks) {
  // Without the unreadable path and attributes, discovery goes all the way to the controller.
  std::vector<SimInterface> interfaces = EveryKind(controller);
  // The higher index goes first; erasing entry 1 before it would move the unreadable attributes
  // from 3 to 2 and remove the wrong interface.
  interfaces.erase(interfaces.begin() + 3);
  interfaces.erase(interfaces.begin() + 1);
  Add(interfaces);
  ASSERT_TRUE(Discover());
  // Runs after discovery has taken the controller, and must still judge that interface as the
  // controller.
  const std::optional<std::vector<InterfaceVerdict>> survey = SurveyInterfaces(backend);
  ASSERT_TRUE(survey);
  EXPECT_EQ(VerdictsOf(slot.lastSearch()), VerdictsOf(*survey));
  // Eight kinds less the two erased. The count guards against two equally short lists passing as
  // agreement.
  EXPECT_EQ(slot.lastSearch().size(), 6u);
}

TEST_F(Survey, DiscoveryRecordsWhereItStopped) {
  Add(EveryKind(controller));
  // Fails although a usable controller is listed last: an unreadable path ends discovery, and the
  // record includes the interface that ended it.
  EXPECT_FALSE(Discover());
  EXPECT_EQ(VerdictsOf(slot.lastSearch()),
            (std::vector<Verdict>{Verdict::OtherDevice, Verdict::PathUnreadable}));
}

// Several controllers can only be told apart by their serial numbers, so the survey reads them.
TEST_F(Survey, ReadsEachControllersSerialNumber) {
  // The default description has a serial number, so its absence has to be asked for.
  ControllerDescription without;
  without.serial.reset();
  ControllerDescription empty;
  empty.serial = u"";
  Add({SimInterface::For(controller), SimInterface::Decoy(0x046D, 0xC077),
       SimInterface::For(std::make_shared<SimController>(without)),
       SimInterface::For(std::make_shared<SimController>(empty)),
       Refusing(SimInterface::For(ControllerWithSerial(u"LOCKED")), std::errc::permission_denied)});
  const std::optional<std::vector<InterfaceVerdict>> survey = SurveyInterfaces(backend);
  ASSERT_TRUE(survey);
  std::vector<std::optional<std::string>> serials;
  for (const InterfaceVerdict& seen : *survey) serials.push_back(seen.serial);
  // The four empty entries have different causes: no controller, no serial, an empty serial, and a
  // controller that would not open. An empty string must come out as no serial, or it would look
  // like something a user could choose.
  EXPECT_EQ(serials, (std::vector<std::optional<std::string>>{"TC-4070-000123", std::nullopt, std::nullopt,
                                                              std::nullopt, std::nullopt}));
  EXPECT_TRUE(controller->frames().empty()) << "a serial number is no request";
}

TEST_F(Survey, IsNoneWhenTheSetCannotBeHad) {
  backend.SetEnumerationFails(true);
  // No value differs from an empty list, which would claim that the system was searched and had no
  // interfaces.
  EXPECT_EQ(SurveyInterfaces(backend), std::nullopt);
}

// The interfaces of one system and what a single discovery should leave in the slot: whether it
// found a controller, and whether access is the reason it did not.
struct RefusalCase {
  const char* name;
  std::vector<SimInterface> interfaces;
  bool found;
  bool accessRefused;
};

class AccessRefusal : public testing::TestWithParam<RefusalCase> {};

// The panel tells "No device" from "there is a controller, but not for this user"; discovery itself
// is unchanged and shows nothing.
TEST_P(AccessRefusal, IsToldApartFromNoDevice) {
  LinkFixture link;
  for (const SimInterface& interface : GetParam().interfaces) link.backend.Add(interface);
  EXPECT_EQ(link.Discover(), GetParam().found);
  EXPECT_EQ(link.slot.accessRefused(), GetParam().accessRefused);
  // Refusals are only recorded in the slot; discovery raises no message of its own.
  EXPECT_TRUE(link.messages.empty());
}

SimInterface AController() { return SimInterface::For(std::make_shared<SimController>()); }

// Both permission errors count, but a busy device does not, since that is not about the user's
// rights. A refusal matters only on a controller, and only while no other controller opens: in
// anotherControllerOpens the refused one comes first and the flag still ends up false.
INSTANTIATE_TEST_SUITE_P(
    Link, AccessRefusal,
    testing::Values(
        RefusalCase{"noDevice", {SimInterface::Decoy(0x046D, 0xC077)}, false, false},
        RefusalCase{"permissionDenied", {Refusing(AController(), std::errc::permission_denied)}, false, true},
        RefusalCase{
            "notPermitted", {Refusing(AController(), std::errc::operation_not_permitted)}, false, true},
        RefusalCase{
            "busyIsNotARefusal", {Refusing(AController(), std::errc::device_or_resource_busy)}, false, false},
        RefusalCase{"anotherDevicesRefusal",
                    {Refusing(SimInterface::Decoy(0x046D, 0xC077), std::errc::permission_denied)},
                    false,
                    false},
        RefusalCase{"anotherControllerOpens",
                    {Refusing(AController(), std::errc::permission_denied), AController()},
                    true,
                    false}),
    CaseName());

TEST(AccessRefusalLifecycle, EndsWithTheNextDiscoveryThatFindsTheController) {
  LinkFixture link;
  SimInterface refused =
      Refusing(SimInterface::For(link.controller, "sim:locked"), std::errc::permission_denied);
  link.backend.Add(refused);
  EXPECT_FALSE(link.Discover());
  EXPECT_TRUE(link.slot.accessRefused());
  // The refusing interface stays listed ahead of this one, so the flag must be cleared by the
  // success and not by the refusal going away.
  link.backend.Add(SimInterface::For(link.controller, "sim:granted"));
  EXPECT_TRUE(link.Discover());
  EXPECT_FALSE(link.slot.accessRefused());
}

// A choice may name a serial number, a device path, both or neither; a part left out accepts
// anything.
struct ChoiceCase {
  const char* name;
  ControllerChoice choice;
  std::optional<std::string> path;  // of the controller opened; none: nothing satisfies the choice
  bool accessRefused;
};

class Choices : public testing::TestWithParam<ChoiceCase> {};

// Two controllers, one this user may not open between them, and an interface whose attributes
// cannot be read ahead of them all, where the panel's discovery would give up.
TEST_P(Choices, OpenTheFirstControllerThatSatisfiesEveryPart) {
  const ChoiceCase& c = GetParam();
  FakeClock clock;
  // Kept as separate pointers so that the end of the test can ask each controller what it
  // received.
  auto first = ControllerWithSerial(u"TC-FIRST");
  auto second = ControllerWithSerial(u"TC-SECOND");
  SimBackend backend;
  // The paths follow from this order: sim:0 is unreadable, sim:1 is TC-FIRST, sim:2 refuses and
  // sim:3 is TC-SECOND. The rows below rely on these numbers.
  backend.Add(WithAttributesUnreadable(SimInterface::Decoy(0x046D, 0xC077)))
      .Add(SimInterface::For(first))
      .Add(Refusing(AController(), std::errc::permission_denied))
      .Add(SimInterface::For(second));
  const ChosenController chosen = OpenChosenController(backend, c.choice);
  // Both outcomes are checked before the early return, so rows that open nothing still test the
  // refusal flag.
  EXPECT_EQ(chosen.device != nullptr, c.path.has_value());
  EXPECT_EQ(chosen.accessRefused, c.accessRefused);
  if (!c.path) return;
  EXPECT_EQ(chosen.path, *c.path);
  EXPECT_EQ(chosen.caps.outputReportByteLength, 64);
  LinkServices services;
  // The services keep only a pointer to the clock, which therefore has to outlive the request.
  services.clock = &clock;
  ReportBuffer reply{};
  // A real request shows that the device is open and belongs to the path reported, which comparing
  // the path alone would not.
  EXPECT_TRUE(
      SendRequest(services, chosen.device, chosen.caps, BuildCommandPacket(CMD_SAVE_PARAMETERS), reply));
  const std::shared_ptr<SimController>& answered = *c.path == "sim:1" ? first : second;
  // Exactly one command: choosing and opening the controller sent none itself.
  EXPECT_EQ(answered->commands(), std::vector<std::uint8_t>{CMD_SAVE_PARAMETERS});
}

INSTANTIATE_TEST_SUITE_P(
    Link, Choices,
    testing::Values(ChoiceCase{"any", {}, "sim:1", false},
                    ChoiceCase{"bySerial", {"TC-SECOND", std::nullopt}, "sim:3", false},
                    // The refused controller may be the one: the user is told so.
                    ChoiceCase{"serialNowhere", {"TC-THIRD", std::nullopt}, std::nullopt, true},
                    ChoiceCase{"byDevice", {std::nullopt, "sim:3"}, "sim:3", false},
                    ChoiceCase{"refusedDevice", {std::nullopt, "sim:2"}, std::nullopt, true},
                    ChoiceCase{"deviceThatIsNoController", {std::nullopt, "sim:0"}, std::nullopt, false},
                    ChoiceCase{"absentDevice", {std::nullopt, "sim:9"}, std::nullopt, false},
                    ChoiceCase{"serialAndDeviceDisagree", {"TC-FIRST", "sim:3"}, std::nullopt, false}),
    CaseName());

#ifndef _WIN32
// Node paths and their links are the file system's, as hidraw nodes are; a Windows interface path
// names no file.
struct SpellingCase {
  const char* name;
  // The path given for the controller listed at `folder`/hidraw7.
  std::function<std::string(const std::filesystem::path& folder)> spelling;
  bool found;
  bool nothingAtPath = false;  // no file there, and nothing listed: most likely mistyped
};

// Real files stand for the nodes, so that links, dots and relative paths resolve as they would
// under /dev: the controller TC-SECOND is listed at hidraw7, a mouse at hidraw3, and a controller
// listed ahead of both answers to no path in the folder.
class NodeSpellings : public testing::TestWithParam<SpellingCase> {
 protected:
  void SetUp() override {
    // gtest puts a slash before the parameter's name, so this is a folder within a folder, and
    // create_directories below has to make both levels. The path is made absolute because the
    // controller is listed under it and the relative spellings must differ from it.
    folder_ =
        std::filesystem::absolute(testing::TempDir()) /
        ("node-spellings-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "by-id");
    // hidraw8 is left out on purpose: the dangling link and the missing path both lead to it. The
    // file other exists, but no interface is listed there.
    for (const char* node : {"hidraw3", "hidraw7", "other"}) std::ofstream(folder_ / node).put('\n');
    // A link's target is resolved from the folder holding the link, so this one leads from by-id
    // back to folder_, and by-id/up/hidraw7 reaches the listed node.
    std::filesystem::create_directory_symlink("..", folder_ / "by-id" / "up");
    std::filesystem::create_symlink("../hidraw7", folder_ / "by-id" / "touch");
    std::filesystem::create_symlink("../hidraw3", folder_ / "by-id" / "mouse");
    std::filesystem::create_symlink("../hidraw8", folder_ / "by-id" / "gone");
    // The wanted controller sits in the middle of the list, with others before and after it, so
    // taking the first or the last one would return the wrong serial.
    backend_.Add(SimInterface::For(ControllerWithSerial(u"TC-FIRST")))
        .Add(SimInterface::Decoy(0x046D, 0xC077, 0x0001, 0x0002))
        .Add(SimInterface::For(second_, (folder_ / "hidraw7").string()));
    backend_.Add(SimInterface::Decoy(0x046D, 0xC078))
        .Add(SimInterface::For(ControllerWithSerial(u"TC-GONE")));
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  // Created with the fixture, before SetUp lists it.
  std::shared_ptr<SimController> second_ = ControllerWithSerial(u"TC-SECOND");
  SimBackend backend_;
};

TEST_P(NodeSpellings, ChooseTheControllerWhateverPathLeadsToItsNode) {
  const std::string spelling = GetParam().spelling(folder_);
  const ChosenController chosen = OpenChosenController(backend_, {std::nullopt, spelling});
  // Fatal, because the checks that follow read from the device.
  ASSERT_EQ(chosen.device != nullptr, GetParam().found) << spelling;
  if (GetParam().found) {
    EXPECT_EQ(chosen.path, (folder_ / "hidraw7").string()) << "the node as listed, not as given";
    // The serial number is read through the open device, which confirms that the path reported and
    // the device opened belong together.
    EXPECT_EQ(ReadSerialNumber(chosen.device), "TC-SECOND");
  }
  // No interface in this setup refuses to open, so a path that fails to match must not be reported
  // as a matter of rights.
  EXPECT_FALSE(chosen.accessRefused);
  EXPECT_EQ(chosen.nothingAtPath, GetParam().nothingAtPath);
}

// The result holds only for the current working directory, so it has to be computed in the same
// run that opens it, without a change of directory between.
std::string Relative(const std::filesystem::path& path) {
  return std::filesystem::relative(path, std::filesystem::current_path()).string();
}

INSTANTIATE_TEST_SUITE_P(
    Link, NodeSpellings,
    testing::Values(
        SpellingCase{"asListed", [](const auto& folder) { return (folder / "hidraw7").string(); }, true},
        SpellingCase{"symbolicLink", [](const auto& folder) { return (folder / "by-id/touch").string(); },
                     true},
        SpellingCase{"doubledSlash", [](const auto& folder) { return folder.string() + "//hidraw7"; }, true},
        SpellingCase{"dotDot", [](const auto& folder) { return (folder / "by-id/../hidraw7").string(); },
                     true},
        SpellingCase{"throughALinkedFolder",
                     [](const auto& folder) { return (folder / "by-id/up/hidraw7").string(); }, true},
        SpellingCase{"relative", [](const auto& folder) { return Relative(folder / "hidraw7"); }, true},
        SpellingCase{"relativeLink", [](const auto& folder) { return Relative(folder / "by-id/touch"); },
                     true},
        SpellingCase{"linkToAnotherDevice",
                     [](const auto& folder) { return (folder / "by-id/mouse").string(); }, false},
        SpellingCase{"danglingLink", [](const auto& folder) { return (folder / "by-id/gone").string(); },
                     false, true},
        SpellingCase{"fileNobodyLists", [](const auto& folder) { return (folder / "other").string(); },
                     false},
        SpellingCase{"missing", [](const auto& folder) { return (folder / "hidraw8").string(); }, false,
                     true},
        SpellingCase{"folder", [](const auto& folder) { return folder.string(); }, false}),
    CaseName());

#endif

// Paths that name nothing on disk, as the simulated backend lists them, match when only tidied.
TEST(NodeSpellingsOffDisk, AreTidiedOnly) {
  auto controller = ControllerWithSerial(u"TC-OFF-DISK");
  SimBackend backend;
  backend.Add(SimInterface::For(controller, "/nonexistent-tactora/hidraw7"));
  // Without a file there is no link to resolve, but the doubled slash and the dot still have to
  // drop out before the comparison.
  EXPECT_TRUE(OpenChosenController(backend, {std::nullopt, "/nonexistent-tactora//./hidraw7"}).device);
  // The listed path is a prefix of this one, so the match has to cover the whole path.
  const ChosenController mistyped =
      OpenChosenController(backend, {std::nullopt, "/nonexistent-tactora/hidraw70"});
  EXPECT_FALSE(mistyped.device);
  EXPECT_TRUE(mistyped.nothingAtPath);
  // Listed, though no file: something is there, only not a controller.
  backend.Add(SimInterface::Decoy(0x046D, 0xC077));
  // The decoy was added second, hence sim:1. Being listed is enough to count as something at the
  // path, even with no file on disk.
  const ChosenController decoy = OpenChosenController(backend, {std::nullopt, "sim:1"});
  EXPECT_FALSE(decoy.device);
  EXPECT_FALSE(decoy.nothingAtPath);
}

TEST(ChoiceWithoutInterfaces, OpensNothing) {
  SimBackend backend;
  backend.SetEnumerationFails(true);
  // An empty choice would accept any controller, so only the failed listing can be why nothing
  // opens, and that is not a refusal.
  const ChosenController chosen = OpenChosenController(backend, {});
  EXPECT_EQ(chosen.device, nullptr);
  EXPECT_FALSE(chosen.accessRefused);
}

}  // namespace
