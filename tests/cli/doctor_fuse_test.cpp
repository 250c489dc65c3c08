// tactoractl doctor over the hidraw backend and virtual hidraw nodes served by FUSE: a keyboard, a
// controller node this user may not open and one it may, with the site's setting file holding a
// value out of range. The nodes' udev state is not the test's to give, so only what the backend
// shows and the files are checked here; cli/doctor_test.cpp covers the rest.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "device/linux/hidraw_backend.h"
#include "sim/fake_clock.h"
#include "tests/support/descriptors.h"
#include "tests/support/fuse_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

class DoctorOverHidraw : public FuseTest {
 protected:
  void SetUp() override {
    FuseTest::SetUp();
    // A skip in the base's SetUp only returns from that function, so this one has to look for it
    // before preparing files for a test that will not run.
    if (IsSkipped()) return;
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "rules.d");
    // The rule files hold nothing but a comment mark: the udev-rule checks pass on a file of the
    // right name being there.
    for (const char* rule : {ACCESS_RULE_FILE, APPLY_RULE_FILE})
      std::ofstream(root_ / "rules.d" / rule) << "#\n";
    // The JSON itself is sound and the field is known, so the one fault to report is the value:
    // 300 is above the limit of 255.
    std::ofstream(root_ / "settings.json") << R"({"touch_mode": 300})";
    system_.rulesFolders = {root_ / "rules.d"};
    system_.siteFile = root_ / "settings.json";
    // The path is named but the file is never written. As there is a site file to apply, its
    // absence counts as a fault.
    system_.lastApplyFile = root_ / "last-apply.json";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::shared_ptr<SimController> NewController(std::u16string serial) {
    ControllerDescription description;
    description.serial = std::move(serial);
    return std::make_shared<SimController>(description);
  }

  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path root_ =
      std::filesystem::path(testing::TempDir()) / ("tactora-doctor-fuse-" + std::to_string(::getpid()));
  DoctorSystem system_;
};

TEST_F(DoctorOverHidraw, NamesTheRefusedNodeAndTheBadSiteFile) {
  // The keyboard must not be counted: the report says 2 found, and neither path it names is
  // hidraw0.
  directory().Add(VirtualHidrawNode::Decoy("hidraw0", 0x046D, 0xC52B, BootKeyboard()));
  VirtualHidrawNode locked = VirtualHidrawNode::For(NewController(u"LOCKED"), "hidraw1");
  // The error has to be set before Add takes the node. The node is still listed, but opening it is
  // refused, so its serial, LOCKED, is missing from the report.
  locked.openError = EACCES;
  directory().Add(locked);
  directory().Add(VirtualHidrawNode::For(NewController(u"TC-4070-000123"), "hidraw2"));

  std::istringstream in;
  std::ostringstream out, err;
  FakeClock clock;
  // The sixth member is the access inspector. Left empty, it gives no advice about a particular
  // node, so the refused one gets the general fix checked at the end.
  const CliEnvironment environment{
      in, out, err, clock, [this] { return MakeHidrawBackend(directory().Source()); }, {}, {}, system_};
  ASSERT_EQ(RunTactoractl({"tactoractl", "doctor", "--json"}, environment), DOCTOR_FOUND_FAULTS) << err.str();
  const Json document = Json::parse(out.str());
  std::vector<std::string> verdicts;
  for (const Json& check : document.at("checks"))
    verdicts.push_back((check.at("ok").get<bool>() ? "✓ " : "✗ ") + check.at("name").get<std::string>() +
                       ": " + check.at("detail").get<std::string>());
  const std::string site = (root_ / "settings.json").string();
  // The fixture sets neither ruleNotApplied nor desktopView, so no rule-applied or desktop check
  // is in the list. Three of the seven verdicts are faults, which gives the exit status asserted
  // above.
  EXPECT_EQ(verdicts,
            (std::vector<std::string>{
                "✓ controllers: 2 found: " + PathOf("hidraw1") + ", " + PathOf("hidraw2") +
                    " (serial TC-4070-000123)",
                "✗ access: " + PathOf("hidraw1") + ": this user may not open it",
                "✓ access: " + PathOf("hidraw2") + ": this user may open it",
                "✓ udev-rule: " + (root_ / "rules.d" / ACCESS_RULE_FILE).string(),
                "✓ udev-rule: " + (root_ / "rules.d" / APPLY_RULE_FILE).string(),
                "✗ site-file: " + site +
                    ": touch_mode: 300 is out of range: it must be a whole number from 0 to 255",
                "✗ last-apply: " + (root_ / "last-apply.json").string() + " is absent: no apply has run",
            }))
      << out.str();
  // Index 1 is the refused node's access check, so this line depends on the order of the verdicts
  // above.
  EXPECT_NE(document.at("checks")[1].at("fix").get<std::string>().find("udev rule"), std::string::npos)
      << "the general fix, where the node does not say more";
}

}  // namespace
