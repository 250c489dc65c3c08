// The udev rule in res/ grants access to exactly the controllers the backend looks for, to the seat's
// user and group plugdev only.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "device/device_ids.h"
#include "tests/support/case_name.h"

namespace {

const std::filesystem::path RULE = std::filesystem::path(TACTORA_RES_DIR) / "70-tactora.rules";

std::vector<std::string> RuleLines() {
  std::ifstream file(RULE);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

std::string Hex4(std::uint16_t value) {
  char text[5];
  std::snprintf(text, sizeof text, "%04x", value);
  return text;
}

// Whether a rule line lets users other than the owner and the group at the node: any MODE
// assignment (= or :=, udev's octal value) whose last digit is not 0.
bool GrantsOtherUsers(const std::string& line) {
  static const std::regex mode(R"re(MODE\s*:?=\s*"([0-7]+)")re");
  for (std::sregex_iterator it(line.begin(), line.end(), mode), end; it != end; ++it)
    if (std::stoi((*it)[1], nullptr, 8) & 07) return true;
  return false;
}

TEST(UdevRule, SortsBeforeTheRulesThatActOnUaccess) {
  ASSERT_TRUE(std::filesystem::exists(RULE));
  EXPECT_LT(RULE.filename().string(), std::string("73-seat-late.rules"));
}

// One line per product id, each exactly of this form: sysfs spells the ids in lowercase hex ("7A01"
// would never match); the seat's user through uaccess, and group plugdev, read and write.
std::string ExpectedRule(std::uint16_t product) {
  return "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"" + Hex4(CONTROLLER_VENDOR_ID) +
         "\", ATTRS{idProduct}==\"" + Hex4(product) +
         "\", TAG+=\"uaccess\", GROUP=\"plugdev\", MODE=\"0660\"";
}

TEST(UdevRule, GrantsEveryConfiguredControllerToTheSeatUserAndPlugdevAndNothingElse) {
  std::multiset<std::string> expected;
  for (std::uint16_t product : CONTROLLER_PRODUCT_IDS) expected.insert(ExpectedRule(product));
  const std::vector<std::string> lines = RuleLines();
  EXPECT_EQ(std::multiset<std::string>(lines.begin(), lines.end()), expected);
}

TEST(UdevRule, NoLineGrantsOtherUsers) {
  const std::vector<std::string> lines = RuleLines();
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_FALSE(GrantsOtherUsers(line)) << line;
}

struct ModeCase {
  const char* name;
  const char* line;
  bool grantsOthers;
};

class WorldAccessCheck : public testing::TestWithParam<ModeCase> {};

TEST_P(WorldAccessCheck, TellsWhetherOtherUsersGetAccess) {
  EXPECT_EQ(GrantsOtherUsers(GetParam().line), GetParam().grantsOthers);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WorldAccessCheck,
    testing::Values(ModeCase{"OwnerAndGroup", R"(TAG+="uaccess", GROUP="plugdev", MODE="0660")", false},
                    ModeCase{"OwnerOnlyWithoutLeadingZero", R"(MODE="600")", false},
                    ModeCase{"NoMode", R"(TAG+="uaccess")", false},
                    ModeCase{"WorldWritable", R"(GROUP="plugdev", MODE="0666")", true},
                    ModeCase{"WorldReadable", R"(MODE="0664")", true},
                    ModeCase{"FinalAssignment", R"(MODE:="0606")", true},
                    ModeCase{"SpacesAroundTheOperator", R"(MODE = "0666")", true},
                    ModeCase{"LaterModeOverridesEarlier", R"(MODE="0660", MODE="0666")", true}),
    CaseName());

}  // namespace
