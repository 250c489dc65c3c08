// The udev rule in res/ grants access to exactly the controllers the backend looks for, and no more.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "device/device_ids.h"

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

TEST(UdevRule, SortsBeforeTheRulesThatActOnUaccess) {
  ASSERT_TRUE(std::filesystem::exists(RULE));
  EXPECT_LT(RULE.filename().string(), std::string("73-seat-late.rules"));
}

// One line per product id, each exactly of this form: sysfs spells the ids in lowercase hex ("7A01"
// would never match), and no MODE or GROUP widens access beyond the seat's user.
std::string ExpectedRule(std::uint16_t product) {
  return "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"" + Hex4(CONTROLLER_VENDOR_ID) +
         "\", ATTRS{idProduct}==\"" + Hex4(product) + "\", TAG+=\"uaccess\"";
}

TEST(UdevRule, TagsEveryConfiguredControllerForTheSeatUserAndNothingElse) {
  std::multiset<std::string> expected;
  for (std::uint16_t product : CONTROLLER_PRODUCT_IDS) expected.insert(ExpectedRule(product));
  const std::vector<std::string> lines = RuleLines();
  EXPECT_EQ(std::multiset<std::string>(lines.begin(), lines.end()), expected);
}

}  // namespace
