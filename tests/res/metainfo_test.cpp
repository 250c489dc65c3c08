// The AppStream metainfo names exactly the controllers the backend looks for, so that a software
// centre offers Tactora for them and for nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "device/device_ids.h"

namespace {

const std::filesystem::path METAINFO = std::filesystem::path(TACTORA_RES_DIR) / "tactora.metainfo.xml.in";

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The kernel's modalias of a USB device spells its ids in uppercase hex after "v" and "p"; "d*"
// matches any device release.
std::string UsbModalias(std::uint16_t vendor, std::uint16_t product) {
  char text[32];
  std::snprintf(text, sizeof text, "usb:v%04Xp%04Xd*", vendor, product);
  return text;
}

TEST(Metainfo, ProvidesTheModaliasOfEveryConfiguredControllerAndNoOther) {
  const std::string metainfo = ReadAll(METAINFO);
  ASSERT_FALSE(metainfo.empty()) << METAINFO;
  static const std::regex modalias("<modalias>([^<]*)</modalias>");
  std::multiset<std::string> found;
  for (std::sregex_iterator it(metainfo.begin(), metainfo.end(), modalias), end; it != end; ++it)
    found.insert((*it)[1]);
  std::multiset<std::string> expected;
  for (std::uint16_t product : CONTROLLER_PRODUCT_IDS)
    expected.insert(UsbModalias(CONTROLLER_VENDOR_ID, product));
  EXPECT_EQ(found, expected);
}

}  // namespace
