// The notice each platform's monitor hands the panel for an interface that came or went.
#include "device/device_change.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace {

// Checks that NoticeFor gives arrival and removal separate codes once the panel has registered,
// and one shared code before that.
struct NoticeCase {
  const char* name;
  InterfaceChange change;
  bool registered;
  std::uint32_t notice;
};

class Notices : public testing::TestWithParam<NoticeCase> {};

// Unregistered, both changes give 0x0007, so that notice alone can't tell the panel which of them
// happened.
TEST_P(Notices, AreTheSpecificOnesOnlyOnceThePanelHasRegistered) {
  EXPECT_EQ(NoticeFor(GetParam().change, GetParam().registered), GetParam().notice);
}

INSTANTIATE_TEST_SUITE_P(
    Link, Notices,
    testing::Values(NoticeCase{"arrivalRegistered", InterfaceChange::Arrived, true, 0x8000},
                    NoticeCase{"removalRegistered", InterfaceChange::Removed, true, 0x8004},
                    NoticeCase{"arrivalUnregistered", InterfaceChange::Arrived, false, 0x0007},
                    NoticeCase{"removalUnregistered", InterfaceChange::Removed, false, 0x0007}),
    CaseName());

}  // namespace
