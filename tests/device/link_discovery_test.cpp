/*
 * Lines up simulated interfaces in a backend, runs the search over them and checks which one ends
 * up open in the slot. The table covers the search rules: what is passed over, what ends the
 * search and which match wins. Because a handle does not show which interface it belongs to, a
 * save command is sent through it and the frame is looked for on the fixture's own controller. The
 * other tests follow the slot through repeated searches, failed registration, unplugging and
 * replacement, and read the serial number through the open handle.
 */
#include <gtest/gtest.h>

#include "tests/device/link_fixture.h"
#include "tests/support/case_name.h"

namespace {

const std::uint16_t VID = CONTROLLER_VENDOR_ID;
const std::uint16_t PID = CONTROLLER_PRODUCT_IDS[2];

// The interface is taken by value, so the flag is cleared on a copy. The member pointer lets one
// helper break the path, the attributes or the capabilities.
SimInterface Broken(SimInterface interface, bool SimInterface::*property) {
  interface.*property = false;
  return interface;
}

// Interfaces in enumeration order; `expected` is the index of the one discovery must open, or -1.
struct Arrangement {
  const char* name;
  // Receives the fixture's controller at run time, so the interface that should win can be tied to
  // the very object the test inspects afterwards.
  std::function<std::vector<SimInterface>(const std::shared_ptr<SimController>&)> interfaces;
  int expected;
};

class Discovery : public testing::TestWithParam<Arrangement>, protected LinkFixture {};

// The search adds no message when it finds nothing: an absent controller is an ordinary result,
// told by the return value and an empty slot.
TEST_P(Discovery, FollowsTheSearchRules) {
  const auto interfaces = GetParam().interfaces(controller);
  for (const SimInterface& interface : interfaces) backend.Add(interface);
  const bool found = Discover();
  EXPECT_EQ(found, GetParam().expected >= 0);
  EXPECT_EQ(found, slot.handle() != nullptr);
  EXPECT_TRUE(messages.empty());
  // With -1 expected there is no handle to talk through and no valid index for the checks below.
  if (!found) return;
  // The open handle talks to the expected interface: its controller answers.
  ReportBuffer reply{};
  EXPECT_TRUE(Transact(services, slot.handle(), BuildCommandPacket(CMD_SAVE_PARAMETERS), 8, reply));
  // Guards the table itself: the expected index must point at the interface made for the fixture's
  // controller.
  EXPECT_EQ(interfaces[GetParam().expected].controller, controller);
  // Had another matching interface been opened, its own controller would have taken the frame and
  // this count would be 0.
  EXPECT_EQ(controller->frames().size(), 1u);
}

// A separate controller that would match as well as the fixture's, used where an interface must
// lose for one reason only.
std::shared_ptr<SimController> Another() { return std::make_shared<SimController>(); }

// Two kinds of trouble are told apart. Capabilities that can't be read or a device that can't be
// opened cost only that interface, and the search goes on to the next. A path or attributes that
// can't be read end the search, so the good controller behind them stays unfound and the result is
// -1.
INSTANTIATE_TEST_SUITE_P(
    Link, Discovery,
    testing::Values(
        Arrangement{"alone", [](auto c) { return std::vector{SimInterface::For(c)}; }, 0},
        Arrangement{"nothing", [](auto) { return std::vector<SimInterface>{}; }, -1},
        Arrangement{"afterOtherVendors",
                    [](auto c) {
                      // The second and third decoys each get one half of the identity right, so
                      // vendor and product must both match.
                      return std::vector{SimInterface::Decoy(0x046D, 0xC077),
                                         SimInterface::Decoy(VID + 1, PID), SimInterface::Decoy(VID, 0x0001),
                                         SimInterface::For(c)};
                    },
                    3},
        // The page is 0x00FF, not 0xFF00, and the usage must be 1.
        Arrangement{"swappedUsagePageIsSkipped",
                    [](auto c) {
                      return std::vector{SimInterface::Decoy(VID, PID, 0xFF00, 1), SimInterface::For(c)};
                    },
                    1},
        Arrangement{"otherUsageIsSkipped",
                    [](auto c) {
                      return std::vector{SimInterface::Decoy(VID, PID, 0x00FF, 2), SimInterface::For(c)};
                    },
                    1},
        Arrangement{"unreadableCapsIsSkipped",
                    [](auto c) {
                      return std::vector{Broken(SimInterface::For(Another()), &SimInterface::capsReadable),
                                         SimInterface::For(c)};
                    },
                    1},
        Arrangement{"unopenableIsSkipped",
                    [](auto c) {
                      SimInterface busy = SimInterface::For(Another());
                      // The interface matches in every other way; only opening it fails.
                      busy.openError = std::make_error_code(std::errc::device_or_resource_busy);
                      return std::vector{busy, SimInterface::For(c)};
                    },
                    1},
        Arrangement{"unreadablePathEndsTheSearch",
                    [](auto c) {
                      // The first two decoys are readable and get passed over, which leaves the
                      // third one's path as the reason the search stops.
                      return std::vector{
                          SimInterface::Decoy(0x046D, 0xC077), SimInterface::Decoy(0x046D, 0xC078),
                          Broken(SimInterface::Decoy(0x046D, 0xC079), &SimInterface::pathReadable),
                          SimInterface::For(c)};
                    },
                    -1},
        Arrangement{"unreadableAttributesEndTheSearch",
                    [](auto c) {
                      return std::vector{
                          Broken(SimInterface::Decoy(0x046D, 0xC077), &SimInterface::attributesReadable),
                          SimInterface::For(c)};
                    },
                    -1},
        Arrangement{"lowerIndexWins",
                    [](auto c) {
                      return std::vector{SimInterface::For(c), SimInterface::For(Another())};
                    },
                    0}),
    CaseName());

TEST(DiscoveryIdentity, AcceptsEachOfTheFourProductIds) {
  for (std::uint16_t pid : CONTROLLER_PRODUCT_IDS) {
    // A new fixture for each product ID, so that no handle or registration carries over from the
    // one before.
    LinkFixture link;
    SimInterface interface = SimInterface::For(link.controller);
    interface.attributes.productId = pid;
    link.backend.Add(interface);
    EXPECT_TRUE(link.Discover()) << std::hex << pid;
  }
}

TEST(DiscoveryOutputLength, ACollectionWantingMoreThanSixtyFourBytesIsSkipped) {
  LinkFixture link;
  ControllerDescription wide;
  wide.outputReportLength = 65;
  // The wide collection comes first and would win by order if its length of 65 were accepted. The
  // caps then show 64, the length of the second.
  link.backend.Add(SimInterface::For(std::make_shared<SimController>(wide)))
      .Add(SimInterface::For(link.controller));
  ASSERT_TRUE(link.Discover());
  EXPECT_EQ(link.slot.caps().outputReportByteLength, 64);
}

TEST(DiscoveryOutputLength, SixtyFourBytesAndTheCapsAreKept) {
  ControllerDescription narrow;
  narrow.outputReportLength = 9;
  LinkFixture link(narrow);
  link.backend.Add(SimInterface::For(link.controller));
  ASSERT_TRUE(link.Discover());
  EXPECT_EQ(link.slot.caps().usagePage, 0x00FF);
  EXPECT_EQ(link.slot.caps().usage, 0x0001);
  EXPECT_EQ(link.slot.caps().outputReportByteLength, 9);
}

// Failing to get the list of devices is reported to the user, unlike a search that runs and finds
// no match.
TEST(DiscoveryLifecycle, WhenTheSetCannotBeHadShowsFailedWithoutIcon) {
  LinkFixture link;
  link.backend.SetEnumerationFails(true);
  EXPECT_FALSE(link.Discover());
  EXPECT_EQ(link.messages, (std::vector<RecordedMessage>{{"\u5931\u8d25", MessageIcon::None}}));
}

TEST(DiscoveryLifecycle, RegistersOnceAndReplacesTheHandle) {
  LinkFixture link;
  link.backend.Add(SimInterface::For(link.controller));
  ASSERT_TRUE(link.Discover());
  // A weak pointer watches the handle without keeping it open; a strong one here would make the
  // expiry check below fail.
  const std::weak_ptr<OpenDevice> first = link.slot.handle();
  ASSERT_TRUE(link.Discover());
  EXPECT_EQ(link.registrations, 1);
  EXPECT_TRUE(first.expired()) << "the replaced handle is closed";
  EXPECT_NE(link.slot.handle(), nullptr);
}

// A failed registration leaves nothing open and does not count as done: the next search registers
// again, which makes two calls.
TEST(DiscoveryLifecycle, AFailedRegistrationClosesTheMatchAndFails) {
  LinkFixture link;
  link.backend.Add(SimInterface::For(link.controller));
  link.registrationSucceeds = false;
  EXPECT_FALSE(link.Discover());
  EXPECT_EQ(link.slot.handle(), nullptr);
  link.registrationSucceeds = true;
  EXPECT_TRUE(link.Discover());
  EXPECT_EQ(link.registrations, 2);
}

// The caps describe the last controller that was opened and outlive its handle, so they can't be
// used to tell whether one is connected.
TEST(DiscoveryLifecycle, ASearchWithoutMatchClosesTheOldHandleButKeepsTheCaps) {
  LinkFixture link;
  link.backend.Add(SimInterface::For(link.controller));
  ASSERT_TRUE(link.Discover());
  const std::weak_ptr<OpenDevice> first = link.slot.handle();
  link.controller->Unplug();
  EXPECT_FALSE(link.Discover());
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(link.slot.handle(), nullptr);
  EXPECT_EQ(link.slot.caps().outputReportByteLength, 64);
}

// Handles are shared, so replacing the one in the slot drops only the slot's reference. A caller
// still holding the old one can finish its transfer on it.
TEST(DiscoveryLifecycle, AHandleInUseOutlivesItsReplacement) {
  LinkFixture link;
  link.backend.Add(SimInterface::For(link.controller));
  ASSERT_TRUE(link.Discover());
  const DeviceHandle held = link.slot.handle();
  ASSERT_TRUE(link.Discover());
  EXPECT_NE(held, link.slot.handle());
  ReportBuffer reply{};
  EXPECT_TRUE(Transact(link.services, held, BuildCommandPacket(CMD_SAVE_PARAMETERS), 8, reply));
}

TEST(SerialNumber, IsReadFromTheOpenController) {
  LinkFixture link;
  link.backend.Add(SimInterface::For(link.controller));
  ASSERT_TRUE(link.Discover());
  EXPECT_EQ(ReadSerialNumber(link.slot.handle()), "TC-4070-000123");
}

// A controller without a serial and a null handle give the same result, so a caller needs no check
// of its own before asking.
TEST(SerialNumber, IsNoneWithoutSerialOrDevice) {
  ControllerDescription bare;
  bare.serial.reset();
  LinkFixture link(bare);
  link.backend.Add(SimInterface::For(link.controller));
  ASSERT_TRUE(link.Discover());
  EXPECT_EQ(ReadSerialNumber(link.slot.handle()), std::nullopt);
  EXPECT_EQ(ReadSerialNumber(nullptr), std::nullopt);
}

}  // namespace
