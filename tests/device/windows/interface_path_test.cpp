// The ids a Windows interface path carries, read without opening it.
#include "device/windows/interface_path.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace {

// Feeds interface paths as plain text to IdsFromInterfacePath and compares the vendor and product
// ids it returns with the expected ones, std::nullopt standing for a path that must give none. No
// device has to be present. The one parameterized test runs once for each row of the table at the
// end.
struct PathCase {
  const char* name;
  const char* path;
  std::optional<HidAttributes> ids;
};

class InterfacePath : public testing::TestWithParam<PathCase> {};

TEST_P(InterfacePath, GivesTheIdsItCarries) {
  const std::optional<HidAttributes> ids = IdsFromInterfacePath(GetParam().path);
  ASSERT_EQ(ids.has_value(), GetParam().ids.has_value());
  // Both sides agree on presence by now, so a row that expects nothing ends here; going on would
  // dereference two empty optionals.
  if (!ids) return;
  EXPECT_EQ(ids->vendorId, GetParam().ids->vendorId);
  EXPECT_EQ(ids->productId, GetParam().ids->productId);
}

// The ids come as a pair or not at all: a vendor without a product expects nullopt, not half a
// result.
INSTANTIATE_TEST_SUITE_P(
    WindowsBackend, InterfacePath,
    testing::Values(
        PathCase{"oneCollection",
                 R"(\\?\hid#vid_1209&pid_7a01#7&1a2b3c4d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})",
                 HidAttributes{0x1209, 0x7A01}},
        PathCase{
            "secondCollectionOfAnInterface",
            R"(\\?\hid#vid_1209&pid_7a02&mi_00&col02#7&1a2b3c4d&0&0001#{4d1e55b2-f16f-11cf-88cb-001111000030})",
            HidAttributes{0x1209, 0x7A02}},
        PathCase{"upperCase", R"(\\?\HID#VID_04D8&PID_F00D#1#{4D1E55B2-F16F-11CF-88CB-001111000030})",
                 HidAttributes{0x04D8, 0xF00D}},
        PathCase{"noIds", R"(\\?\hid#{00001124-0000-1000-8000-00805f9b34fb}_dev#9&1#{4d1e55b2})",
                 std::nullopt},
        PathCase{"vendorWithoutProduct", R"(\\?\hid#vid_1209#1#{4d1e55b2})", std::nullopt},
        PathCase{"tooFewDigits", R"(\\?\hid#vid_12&pid_7a01#1#{4d1e55b2})", std::nullopt},
        PathCase{"notHex", R"(\\?\hid#vid_12g9&pid_7a01#1#{4d1e55b2})", std::nullopt},
        PathCase{"keyInsideAWordIsNoKey", R"(\\?\hid#xvid_1209&xpid_7a01#1#{4d1e55b2})", std::nullopt},
        PathCase{"empty", "", std::nullopt}),
    CaseName());

}  // namespace
