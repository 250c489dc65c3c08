/*
 * Runs HID report descriptors through the parser and compares the returned collections, in order,
 * with literal usages, byte lengths and report ids. Both parameterised suites take DescriptorCase
 * rows and end in ExpectCollections; the first covers well-formed descriptors, the second broken
 * and extreme ones, handed over in a buffer with no spare byte. A non-zero length includes the
 * report id byte, whether or not the descriptor uses ids, so eight data bytes are expected as 9.
 */
#include "device/report_descriptor.h"

#include <gtest/gtest.h>

#include <string>

#include "sim/controller.h"
#include "sim/descriptor.h"
#include "tests/support/case_name.h"
#include "tests/support/descriptors.h"

namespace {

std::vector<CollectionCaps> Parse(const Bytes& descriptor) {
  return ParseReportDescriptor(descriptor.data(), descriptor.size());
}

struct Expected {
  // Lengths are in bytes; 0 means the collection has no report of that kind, so the id byte is not
  // counted alone.
  std::uint16_t usagePage, usage, input, output, feature;
  // Compared as a sequence, so the order of the ids matters as well as their values. Empty for a
  // collection without report ids.
  std::vector<std::uint8_t> reportIds;
};

void ExpectCollections(const std::vector<CollectionCaps>& actual, const std::vector<Expected>& expected) {
  // Must be fatal: with fewer collections than expected, the loop below would index past the end
  // of actual. It only leaves this helper, so callers keep it as their last step.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The checks below compare bare numbers; the trace adds the index of the collection that
    // failed, and ends with each turn of the loop.
    SCOPED_TRACE("collection " + std::to_string(i));
    EXPECT_EQ(actual[i].usagePage, expected[i].usagePage);
    EXPECT_EQ(actual[i].usage, expected[i].usage);
    EXPECT_EQ(actual[i].inputReportByteLength, expected[i].input);
    EXPECT_EQ(actual[i].outputReportByteLength, expected[i].output);
    EXPECT_EQ(actual[i].featureReportByteLength, expected[i].feature);
    EXPECT_EQ(actual[i].reportIds, expected[i].reportIds);
  }
}

struct DescriptorCase {
  const char* name;
  Bytes descriptor;
  std::vector<Expected> collections;
};

class RealisticDescriptors : public testing::TestWithParam<DescriptorCase> {};

TEST_P(RealisticDescriptors, GiveWindowsLengthsPerTopLevelCollection) {
  ExpectCollections(Parse(GetParam().descriptor), GetParam().collections);
}

// Changes the output length alone. A row with 33 therefore expects input to stay at the default
// 64.
ControllerDescription WithOutputLength(std::uint16_t length) {
  ControllerDescription description;
  description.outputReportLength = length;
  return description;
}

// Without numbered reports the rows expect no ids. Input is set to 65 while output keeps its
// default 64, so a mix-up of the two lengths would show.
ControllerDescription Unnumbered() {
  ControllerDescription description;
  description.numberedReports = false;
  description.inputReportLength = 65;
  return description;
}

// Each id here becomes a digitizer collection of its own, ahead of the controller's, so the
// matching row expects three collections with ids 1, 2 and then the controller's pair.
ControllerDescription SharingWithTouchCollections() {
  ControllerDescription description;
  description.touchCollectionIds = {0x01, 0x02};
  return description;
}

// In longItemInside, 0xFE opens an item with 0x03 data bytes, so A1 C0 81 are payload and not a
// collection start, end or input; three 8-bit fields then give 3 + 1 = 4. In wideData the count
// bytes 00 01 are little-endian 256, giving 257. In usagePageOfTheUsage page 0x0C stays with the
// usage although page 0x01 is set before the collection opens.
INSTANTIATE_TEST_SUITE_P(
    ReportDescriptor, RealisticDescriptors,
    testing::Values(
        // Without report ids the id byte is still counted.
        DescriptorCase{"bootKeyboard", BootKeyboard(), {{0x01, 0x06, 9, 2, 0, {}}}},
        DescriptorCase{"mouseAndConsumerControl",
                       MouseWithConsumerControl(),
                       {{0x01, 0x02, 7, 0, 0, {1}}, {0x0C, 0x01, 3, 0, 0, {2}}}},
        DescriptorCase{"vendorFeatures", VendorFeatureCollection(), {{0xFF00, 0x01, 0, 9, 33, {3, 4}}}},
        DescriptorCase{
            "digitizerWithPushPopAnd32BitUsage", DigitizerWithPushPop(), {{0x0D, 0x04, 7, 0, 0, {1}}}},
        DescriptorCase{
            "controller", ControllerReportDescriptor({}), {{0x00FF, 0x01, 64, 64, 0, {0x5A, 0xA5}}}},
        DescriptorCase{"controllerWithShortOutput",
                       ControllerReportDescriptor(WithOutputLength(33)),
                       {{0x00FF, 0x01, 64, 33, 0, {0x5A, 0xA5}}}},
        DescriptorCase{"unnumberedController",
                       ControllerReportDescriptor(Unnumbered()),
                       {{0x00FF, 0x01, 65, 64, 0, {}}}},
        DescriptorCase{"controllerSharingItsInterface",
                       ControllerReportDescriptor(SharingWithTouchCollections()),
                       {{0x0D, 0x04, 6, 0, 0, {1}},
                        {0x0D, 0x04, 6, 0, 0, {2}},
                        {0x00FF, 0x01, 64, 64, 0, {0x5A, 0xA5}}}},
        // One interface, several collections: each keeps its own lengths and ids, in descriptor order.
        DescriptorCase{"touchScreenInterface",
                       DigitizerWithPushPop() + ControllerReportDescriptor({}) + VendorFeatureCollection(),
                       {{0x0D, 0x04, 7, 0, 0, {1}},
                        {0x00FF, 0x01, 64, 64, 0, {0x5A, 0xA5}},
                        {0xFF00, 0x01, 0, 9, 33, {3, 4}}}},
        // A long item carries nothing we use and is stepped over whole.
        DescriptorCase{"longItemInside",
                       Bytes{0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0xFE, 0x03, 0x10, 0xA1, 0xC0, 0x81, 0x75,
                             0x08, 0x95, 0x03, 0x81, 0x02, 0xC0},
                       {{0x01, 0x02, 4, 0, 0, {}}}},
        // A 4-byte Usage Page and a 2-byte Report Count.
        DescriptorCase{"wideData",
                       Bytes{0x07, 0x00, 0xFF, 0x00, 0x00, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x96, 0x00,
                             0x01, 0x81, 0x02, 0xC0},
                       {{0xFF00, 0x01, 257, 0, 0, {}}}},
        // The usage page in force when the usage was given names it, not a later one.
        DescriptorCase{
            "usagePageOfTheUsage",
            Bytes{0x05, 0x0C, 0x09, 0x01, 0x05, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0xC0},
            {{0x0C, 0x01, 2, 0, 0, {}}}}),
    CaseName());

class MalformedDescriptors : public testing::TestWithParam<DescriptorCase> {};

// Malformed input never reads past its end (the fuzz target and ASan watch that); what was parsed
// before the fault is kept, an unfinished collection is not.
TEST_P(MalformedDescriptors, GiveTheCollectionsClosedBeforeTheFault) {
  const Bytes& descriptor = GetParam().descriptor;
  // An exact-size heap copy, so that reading one byte too far is an ASan error.
  std::vector<std::uint8_t> exact(descriptor.begin(), descriptor.end());
  // For the empty row the vector's data() may be null, with size 0; the parser has to accept that
  // as well.
  ExpectCollections(ParseReportDescriptor(exact.data(), exact.size()), GetParam().collections);
}

// Works on its own copy. drop must not exceed the size: the subtraction is unsigned and would wrap
// round to a huge length.
Bytes Truncated(Bytes bytes, std::size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

// The stray 0xC0 and 0xB4 rows append a valid descriptor that must not show up: parsing ends at
// the fault and does not resume. lastItemCutShort announces two data bytes and has one;
// longItemRunsPastTheEnd announces 0x40 and has one. In mainItemsOutsideCollections the size 8 and
// count 4 set outside still apply inside, so output is 4 + 1 = 5, while the outer input adds
// nothing.
INSTANTIATE_TEST_SUITE_P(
    ReportDescriptor, MalformedDescriptors,
    testing::Values(
        DescriptorCase{"empty", {}, {}},
        DescriptorCase{"lastItemCutShort", BootKeyboard() + Bytes{0x06, 0x00}, {{0x01, 0x06, 9, 2, 0, {}}}},
        DescriptorCase{"endCollectionMissing", Truncated(BootKeyboard(), 1), {}},
        DescriptorCase{
            "fourByteItemCutShort", Bytes{0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x97, 0x01, 0x00}, {}},
        DescriptorCase{"endCollectionWithoutCollection",
                       BootKeyboard() + Bytes{0xC0} + MouseWithConsumerControl(),
                       {{0x01, 0x06, 9, 2, 0, {}}}},
        DescriptorCase{"popWithoutPush",
                       BootKeyboard() + Bytes{0xB4} + VendorFeatureCollection(),
                       {{0x01, 0x06, 9, 2, 0, {}}}},
        DescriptorCase{"reportIdZero",
                       BootKeyboard() + Bytes{0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x00, 0xC0},
                       {{0x01, 0x06, 9, 2, 0, {}}}},
        DescriptorCase{"longItemRunsPastTheEnd",
                       BootKeyboard() + Bytes{0xFE, 0x40, 0x10, 0x00},
                       {{0x01, 0x06, 9, 2, 0, {}}}},
        // Sizes and counts of 2^32 - 1 bits each, twice over: the length saturates.
        DescriptorCase{"absurdSizeAndCount",
                       Bytes{0x05, 0x01, 0x09, 0x00, 0xA1, 0x01, 0x77, 0xFF, 0xFF, 0xFF, 0xFF,
                             0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x02, 0x81, 0x02, 0xC0},
                       {{0x01, 0x00, 0xFFFF, 0, 0, {}}}},
        // Reports outside every collection belong to none; a collection without usage is page 0.
        DescriptorCase{"mainItemsOutsideCollections",
                       Bytes{0x75, 0x08, 0x95, 0x04, 0x81, 0x02, 0xA1, 0x01, 0x91, 0x02, 0xC0},
                       {{0x00, 0x00, 0, 5, 0, {}}}}),
    CaseName());

// The size is deliberately not 0: a null pointer has to win over a length that promises 16 bytes.
TEST(ReportDescriptor, NullDataGivesNoCollections) {
  EXPECT_TRUE(ParseReportDescriptor(nullptr, 16).empty());
}

}  // namespace
