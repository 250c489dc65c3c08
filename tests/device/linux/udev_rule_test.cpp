// The udev rule in res/ grants access to exactly the controllers the backend looks for, and no more.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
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

TEST(UdevRule, TagsEveryConfiguredControllerForTheSeatUserAndNothingElse) {
  std::set<std::pair<std::string, std::string>> expected;
  for (std::uint16_t product : CONTROLLER_PRODUCT_IDS) expected.insert({Hex4(CONTROLLER_VENDOR_ID), Hex4(product)});

  // sysfs spells the ids in lowercase hex: "7A01" would never match. Each line has exactly this form,
  // so no MODE or GROUP widens access beyond the seat's user.
  const std::regex rule(
      R"re(SUBSYSTEM=="hidraw", ATTRS\{idVendor\}=="([0-9a-f]{4})", ATTRS\{idProduct\}=="([0-9a-f]{4})", TAG\+="uaccess")re");
  std::set<std::pair<std::string, std::string>> granted;
  for (const std::string& line : RuleLines()) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, rule)) << "unexpected rule: " << line;
    granted.insert({match[1], match[2]});
  }
  EXPECT_EQ(granted, expected);
}

}  // namespace
