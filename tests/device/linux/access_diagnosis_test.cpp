// Why a node is refused, told from its owner, group, mode and ACL and from the user's groups; and the
// ACL attribute as the kernel stores it.
#include "device/linux/access_diagnosis.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

// Feeds hand-built facts about a device node to the diagnosis and checks the cause, the advice
// text and the note on a node that differs from the udev rule. Two base states, the node as the
// kernel makes it and as the rule leaves it, are copied and altered per case, so each row shows
// just what differs. The ACL parser is tested on bytes built by Attribute, and the same helper
// writes a real ACL onto a temporary file for the reader's test. Apart from the two reader tests,
// nothing here depends on the machine's users, groups or devices.
constexpr uid_t USER = 1000;
constexpr uid_t SEAT_USER = 1001;
constexpr gid_t USERS_OWN_GROUP = 1000;
constexpr gid_t PLUGDEV = 46;
// The file-type bits of a character device, as stat reports them. The expected texts say mode 0600
// or 0660, so these bits must be masked off before the mode is printed.
constexpr mode_t CHARACTER_DEVICE = 0020000;

// A node as the kernel makes it, before any rule: root's alone.
AccessFacts RootOnly() {
  AccessFacts facts;
  facts.user = USER;
  facts.owner = 0;
  facts.group = 0;
  facts.mode = CHARACTER_DEVICE | 0600;
  facts.ownerName = "root";
  facts.groupName = "root";
  // The groups this process runs with, as against userGroups, the groups the user is listed in.
  // They are equal here; the case that adds plugdev to userGroups alone is the login that began
  // too early.
  facts.processGroups = {USERS_OWN_GROUP};
  facts.userGroups = {USERS_OWN_GROUP};
  return facts;
}

// As the package's rule leaves it: group plugdev, 0660, and the seat's user in its ACL.
AccessFacts RuleApplied() {
  AccessFacts facts = RootOnly();
  facts.group = PLUGDEV;
  facts.groupName = "plugdev";
  facts.mode = CHARACTER_DEVICE | 0660;
  // Permission 6 is read and write. The order matters to this test: MaskWithoutWrite changes the
  // mask as entry 3.
  facts.acl = {{AclEntry::USER_OBJ, 6, 0},
               {AclEntry::USER, 6, SEAT_USER},
               {AclEntry::GROUP_OBJ, 6, 0},
               {AclEntry::MASK, 6, 0},
               {AclEntry::OTHER, 0, 0}};
  facts.ruleInstalled = true;
  return facts;
}

struct DiagnosisCase {
  const char* name;
  AccessFacts facts;
  AccessCause cause;
  // Empty means that no advice at all is expected, which is the case for the rows with cause
  // Unknown.
  std::vector<std::string> said;  // in the advice, in this order
};

// Takes the facts by value, so a change touches the copy alone and can be written inline in a
// table row.
template <typename Change>
AccessFacts With(AccessFacts facts, Change change) {
  change(facts);
  return facts;
}

class Diagnosis : public testing::TestWithParam<DiagnosisCase> {};

TEST_P(Diagnosis, NamesTheCauseAndTheCommandThatFixesIt) {
  EXPECT_EQ(DiagnoseAccess(GetParam().facts), GetParam().cause);
  const std::optional<std::string> advice = AccessAdvice("/dev/hidraw3", GetParam().facts);
  if (GetParam().said.empty()) {
    // The streamed dereference is evaluated only when the comparison has failed, and then advice
    // does hold a string.
    EXPECT_EQ(advice, std::nullopt) << *advice;
    return;
  }
  ASSERT_NE(advice, std::nullopt);
  std::size_t from = 0;
  for (const std::string& part : GetParam().said) {
    // The search resumes at the start of the last match, not past its end, so parts must come in
    // order but may overlap. The assertion after it keeps npos from becoming the next starting
    // point.
    from = advice->find(part, from);
    ASSERT_NE(from, std::string::npos) << "\"" << part << "\" in\n" << *advice;
  }
}

// Reloading makes udev read the rules again, and the trigger replays events for nodes that already
// exist, so no replugging is needed. Rows where the rule is missing or not applied expect this
// command; the group rows expect other steps.
const std::string APPLY = "sudo udevadm control --reload && sudo udevadm trigger --subsystem-match=hidraw";

// The causes form a ladder. If the owner, a named ACL entry or a process group already lets the
// user in, the cause is Unknown. If a group other than root can read and write, the user's
// membership decides between NotInGroup and LoginPredatesGroup. Otherwise the rule is at fault,
// and ruleInstalled picks which of its two causes applies. Some expected parts contain a line
// break, so wrapping the advice differently breaks these rows.
INSTANTIATE_TEST_SUITE_P(
    Linux, Diagnosis,
    testing::Values(
        DiagnosisCase{"NoRuleInstalled",
                      RootOnly(),
                      AccessCause::RuleNotInstalled,
                      {"/dev/hidraw3 (owner root, group root, mode 0600)", "not\ninstalled",
                       "sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/", APPLY}},
        DiagnosisCase{"RuleInstalledButNotApplied",
                      With(RootOnly(), [](AccessFacts& f) { f.ruleInstalled = true; }),
                      AccessCause::RuleNotApplied,
                      {"mode 0600", "installed but has not been\napplied", APPLY}},
        // Another rule gave it to the seat's user only: ours did not run.
        DiagnosisCase{"OnlyTheSeatsUserInTheAcl",
                      With(RootOnly(),
                           [](AccessFacts& f) {
                             f.ruleInstalled = true;
                             // The named entry is for user 1001 while the facts are about user
                             // 1000, so it grants nothing here. The group stays root, with no
                             // permissions of its own.
                             f.acl = {{AclEntry::USER_OBJ, 6, 0},
                                      {AclEntry::USER, 6, SEAT_USER},
                                      {AclEntry::GROUP_OBJ, 0, 0},
                                      {AclEntry::MASK, 6, 0},
                                      {AclEntry::OTHER, 0, 0}};
                           }),
                      AccessCause::RuleNotApplied,
                      {APPLY}},
        // Group root with 0660 is still root's alone: nobody is to join root for this.
        DiagnosisCase{"GroupRootReadWrite",
                      With(RootOnly(), [](AccessFacts& f) { f.mode = CHARACTER_DEVICE | 0660; }),
                      AccessCause::RuleNotInstalled,
                      {APPLY}},
        DiagnosisCase{"NotInTheGroup",
                      RuleApplied(),
                      AccessCause::NotInGroup,
                      {"(owner root, group plugdev, mode 0660) is for the group plugdev", "not a member",
                       "sudo usermod -aG plugdev \"$USER\"", "log out and in again"}},
        DiagnosisCase{"NotInTheGroupWithoutAnAcl",
                      With(RootOnly(),
                           [](AccessFacts& f) {
                             // ruleInstalled stays false, yet the expected cause is NotInGroup: a
                             // node already open to a usable group outranks the missing rule file.
                             f.group = PLUGDEV;
                             f.groupName = "plugdev";
                             f.mode = CHARACTER_DEVICE | 0660;
                           }),
                      AccessCause::NotInGroup,
                      {"sudo usermod -aG plugdev \"$USER\""}},
        DiagnosisCase{
            "AddedToTheGroupAfterThisLogin",
            With(RuleApplied(), [](AccessFacts& f) { f.userGroups.push_back(PLUGDEV); }),
            AccessCause::LoginPredatesGroup,
            {"is for the group plugdev", "added to it after this login began", "log out and in again"}},
        // An ACL whose mask takes the group's write away: the group cannot open it either.
        DiagnosisCase{"MaskWithoutWrite",
                      With(RuleApplied(),
                           [](AccessFacts& f) {
                             // Entry 3 is the mask. The group's effective permission is its entry
                             // limited by the mask, 6 & 4 = 4, which leaves read without write.
                             f.acl[3].permissions = 4;
                             // With an ACL present, the mode's group bits show the mask, so both
                             // are changed together to stay a state the kernel could report.
                             f.mode = CHARACTER_DEVICE | 0640;
                           }),
                      AccessCause::RuleNotApplied,
                      {APPLY}},
        // What the node shows would let the user in: the refusal comes from elsewhere.
        DiagnosisCase{"InTheGroupAlready",
                      With(RuleApplied(), [](AccessFacts& f) { f.processGroups.push_back(PLUGDEV); }),
                      AccessCause::Unknown,
                      {}},
        DiagnosisCase{"TheSeatsUser",
                      With(RuleApplied(), [](AccessFacts& f) { f.user = SEAT_USER; }),
                      AccessCause::Unknown,
                      {}},
        DiagnosisCase{
            "TheOwner", With(RootOnly(), [](AccessFacts& f) { f.owner = USER; }), AccessCause::Unknown, {}}),
    CaseName());

struct RuleStateCase {
  const char* name;
  AccessFacts facts;
  std::optional<std::string> told;  // none: the node stands as the rule leaves it
};

class RuleState : public testing::TestWithParam<RuleStateCase> {};

// The ACL plays no part: the row with its entries cleared still counts as the rule applied.
TEST_P(RuleState, IsToldFromTheNodesGroupAndMode) {
  EXPECT_EQ(RuleNotAppliedTo(GetParam().facts), GetParam().told);
}

// The mode has to match exactly, not merely grant enough: 0666 is reported just as 0640 is. The
// sentences are compared whole, so a change in their wording must be made here too.
INSTANTIATE_TEST_SUITE_P(
    Linux, RuleState,
    testing::Values(
        RuleStateCase{"AsTheRuleLeavesIt", RuleApplied(), std::nullopt},
        RuleStateCase{"WithoutTheSeatsAcl", With(RuleApplied(), [](AccessFacts& f) { f.acl.clear(); }),
                      std::nullopt},
        RuleStateCase{"AsTheKernelMakesIt", RootOnly(),
                      "is owner root, group root, mode 0600, where the udev rule makes it group plugdev, "
                      "mode 0660"},
        RuleStateCase{"GroupWithoutWrite",
                      With(RuleApplied(), [](AccessFacts& f) { f.mode = CHARACTER_DEVICE | 0640; }),
                      "is owner root, group plugdev, mode 0640, where the udev rule makes it group plugdev, "
                      "mode 0660"},
        // Another rule opened it to everyone: ours would not have.
        RuleStateCase{"OpenToEveryone",
                      With(RuleApplied(), [](AccessFacts& f) { f.mode = CHARACTER_DEVICE | 0666; }),
                      "is owner root, group plugdev, mode 0666, where the udev rule makes it group plugdev, "
                      "mode 0660"}),
    CaseName());

// A version word, then tag, permissions and id per entry, little-endian: as getfattr -e hex shows
// system.posix_acl_access.
std::string Attribute(std::uint32_t version, const std::vector<AclEntry>& entries) {
  std::string bytes;
  // Writes the low byte first, whatever the host's byte order: 0x12345 at width 4 becomes 45 23 01
  // 00.
  const auto put = [&bytes](std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(version, 4);
  // Each entry takes 2 + 2 + 4 = 8 bytes after the four-byte version, so the five entries of
  // SEAT_ACL make 44 bytes.
  for (const AclEntry& entry : entries) {
    put(entry.tag, 2);
    put(entry.permissions, 2);
    put(entry.id, 4);
  }
  return bytes;
}

struct AclCase {
  const char* name;
  std::string value;
  // None means the value is rejected; an empty vector is a valid attribute that holds no entries.
  std::optional<std::vector<AclEntry>> entries;
};

class AccessAcl : public testing::TestWithParam<AclCase> {};

TEST_P(AccessAcl, IsReadAsTheKernelStoresIt) {
  EXPECT_EQ(ParseAccessAcl(GetParam().value), GetParam().entries);
}

// 0xFFFFFFFF is the id the kernel stores for entries that name no user or group. The named id
// 0x12345 needs more than 16 bits, so a parser reading too few bytes, or in the wrong order, gives
// another number.
const std::vector<AclEntry> SEAT_ACL = {{AclEntry::USER_OBJ, 6, 0xFFFFFFFF},
                                        {AclEntry::USER, 6, 0x12345},
                                        {AclEntry::GROUP_OBJ, 6, 0xFFFFFFFF},
                                        {AclEntry::MASK, 6, 0xFFFFFFFF},
                                        {AclEntry::OTHER, 0, 0xFFFFFFFF}};

// CutShort keeps 4 + 8 * 2 + 3 = 23 bytes: the version, two whole entries and part of a third. The
// parser must reject it all rather than return the two good entries.
INSTANTIATE_TEST_SUITE_P(Linux, AccessAcl,
                         testing::Values(AclCase{"SeatUserEntry", Attribute(2, SEAT_ACL), SEAT_ACL},
                                         AclCase{"NoEntries", Attribute(2, {}), std::vector<AclEntry>{}},
                                         AclCase{"OtherVersion", Attribute(1, SEAT_ACL), std::nullopt},
                                         AclCase{"CutShort", Attribute(2, SEAT_ACL).substr(0, 4 + 8 * 2 + 3),
                                                 std::nullopt},
                                         AclCase{"Empty", "", std::nullopt}),
                         CaseName());

// The reader, on a file of this test's: what stat, the ACL attribute and the group lists give.
TEST(ReadAccessFacts, GathersTheNodesStateAndThisProcesssGroups) {
  const std::string file = testing::TempDir() + "access-facts-node";
  // The temporary stream closes at the end of this statement, leaving an empty file on disk.
  std::ofstream(file) << "";
  // Set explicitly, since the mode a new file gets depends on the process's umask.
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  // The group entry is 4 and the mask 6, so the group bits seen later show which of the two the
  // mode reflects.
  const std::vector<AclEntry> acl = {{AclEntry::USER_OBJ, 6, 0xFFFFFFFF},
                                     {AclEntry::USER, 6, 4321},
                                     {AclEntry::GROUP_OBJ, 4, 0xFFFFFFFF},
                                     {AclEntry::MASK, 6, 0xFFFFFFFF},
                                     {AclEntry::OTHER, 0, 0xFFFFFFFF}};
  const std::string value = Attribute(2, acl);
  // Not every file system accepts the attribute. The test then goes on with the plain mode and
  // ends as skipped.
  const bool withAcl =
      ::setxattr(file.c_str(), "system.posix_acl_access", value.data(), value.size(), 0) == 0;

  const std::optional<AccessFacts> facts = ReadAccessFacts(file);
  // Removed before the first assertion on the facts, so a failure below leaves no file behind.
  std::remove(file.c_str());
  ASSERT_NE(facts, std::nullopt);
  EXPECT_EQ(facts->user, ::geteuid());
  EXPECT_EQ(facts->owner, ::geteuid());
  EXPECT_EQ(facts->group, ::getegid());
  // POSIX lets getgroups leave out the effective group, so the reader's list is required to end
  // with it.
  EXPECT_EQ(facts->processGroups.back(), ::getegid());
  // Setting an ACL puts its mask in the mode's group bits.
  EXPECT_EQ(facts->mode & 07777, withAcl ? 0660u : 0640u);
  // A file without the attribute must give an empty list, not make the whole read fail.
  EXPECT_EQ(facts->acl, withAcl ? acl : std::vector<AclEntry>{});
  if (!withAcl)
    GTEST_SKIP() << "this file system keeps no ACL (" << std::strerror(errno) << "): only the mode was read";
}

// A node that can't be examined gives no facts at all, rather than facts with default values that
// could be diagnosed as if real.
TEST(ReadAccessFacts, AMissingNodeHasNone) { EXPECT_EQ(ReadAccessFacts("/dev/no-such-node"), std::nullopt); }

}  // namespace
