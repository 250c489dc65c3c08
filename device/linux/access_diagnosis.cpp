/*
 * Works out why this process may not open a hidraw node and turns the cause into advice for a
 * terminal. ReadAccessFacts does the system calls and fills an AccessFacts; DiagnoseAccess picks
 * one cause from those facts alone, and AccessAdvice words it. RuleNotAppliedTo is a separate
 * check on the same facts, comparing group and mode with what the udev rule sets. Lookups that
 * fail along the way leave empty lists or bare numbers, and only a failed stat of the node leaves
 * no facts at all.
 */
#include "device/linux/access_diagnosis.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The layout the kernel gives the attribute (linux/posix_acl_xattr.h): a little-endian version
// word, then entries of tag, permissions and id.
constexpr std::uint32_t ACL_XATTR_VERSION = 2;
constexpr std::size_t ACL_HEADER_BYTES = 4;
constexpr std::size_t ACL_ENTRY_BYTES = 8;

constexpr char ACL_ATTRIBUTE[] = "system.posix_acl_access";
// Where udev reads rules from, and the name the package installs its rule under (res/).
constexpr const char* RULES_FOLDERS[] = {"/etc/udev/rules.d", "/run/udev/rules.d", "/usr/lib/udev/rules.d",
                                         "/lib/udev/rules.d", "/usr/local/lib/udev/rules.d"};
constexpr char RULE_FILE[] = "70-tactora.rules";

// Read (4) and write (2) together: a permission value of 4 alone does not pass ReadsAndWrites.
constexpr mode_t READ_WRITE = 06;

// Goes from the highest byte down, so the bytes 34 12 with width 2 give 0x12, then 0x1234. It
// checks no bounds: the caller must make sure that `at + width` lies within `bytes`.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

bool ReadsAndWrites(unsigned permissions) { return (permissions & READ_WRITE) == READ_WRITE; }

const AclEntry* Find(const AccessFacts& facts, std::uint16_t tag) {
  const auto found = std::find_if(facts.acl.begin(), facts.acl.end(),
                                  [tag](const AclEntry& entry) { return entry.tag == tag; });
  return found == facts.acl.end() ? nullptr : &*found;
}

// With an ACL, the mode's group bits are its mask, and every entry but the owner's and others' is
// limited by it.
unsigned Masked(const AccessFacts& facts, unsigned permissions) {
  const AclEntry* mask = Find(facts, AclEntry::MASK);
  return mask ? permissions & mask->permissions : permissions;
}

// The ACL's own entry has to come first. With an owning group entry of 0 and a mask of 6, the mode
// shows 0660 although the group gets nothing. Without an ACL, mode 0640 gives 4.
unsigned OwningGroupPermissions(const AccessFacts& facts) {
  const AclEntry* group = Find(facts, AclEntry::GROUP_OBJ);
  return group ? Masked(facts, group->permissions) : (facts.mode >> 3) & 07;
}

// The node lets this user read and write it by its owner, a user entry of its ACL, or its others.
bool UserLetIn(const AccessFacts& facts) {
  // The owner is judged by the owner bits alone, as the kernel does it: with mode 0066 the owner
  // is refused even though others may read and write.
  if (facts.owner == facts.user) return ReadsAndWrites((facts.mode >> 6) & 07);
  for (const AclEntry& entry : facts.acl)
    if (entry.tag == AclEntry::USER && entry.id == facts.user &&
        ReadsAndWrites(Masked(facts, entry.permissions)))
      return true;
  return ReadsAndWrites(facts.mode & 07);
}

bool Holds(const std::vector<gid_t>& groups, gid_t group) {
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// The mask drops the file type bits that stat leaves in the mode, so a character device's 020660
// prints as "0660". Four digits and the terminator fit the buffer.
std::string Octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// "owner root, group root, mode 0600"
std::string NodeState(const AccessFacts& facts) {
  return "owner " + facts.ownerName + ", group " + facts.groupName + ", mode " + Octal(facts.mode);
}

const char APPLY_RULE[] =
    "  sudo udevadm control --reload && sudo udevadm trigger --subsystem-match=hidraw\n";

std::string UserName(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  return entry ? entry->pw_name : std::to_string(uid);
}

std::string GroupName(gid_t gid) {
  const group* entry = ::getgrgid(gid);
  return entry ? entry->gr_name : std::to_string(gid);
}

// The buffer has room for 32 entries, 260 bytes in all. A missing attribute, a longer value or one
// that does not parse gives an empty list, and the mode alone then decides.
std::vector<AclEntry> AclOf(const std::string& node) {
  std::string value(ACL_HEADER_BYTES + 32 * ACL_ENTRY_BYTES, '\0');
  const ssize_t size = ::getxattr(node.c_str(), ACL_ATTRIBUTE, value.data(), value.size());
  if (size <= 0) return {};
  value.resize(static_cast<std::size_t>(size));
  return ParseAccessAcl(value).value_or(std::vector<AclEntry>{});
}

// The first getgroups call only asks for the count. The effective group is added because getgroups
// need not include it; a duplicate does no harm, as the list is only searched.
std::vector<gid_t> ProcessGroups() {
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
  groups.resize(static_cast<std::size_t>(std::max(count, 0)));
  groups.push_back(::getegid());
  return groups;
}

std::vector<gid_t> UserGroups(uid_t user) {
  const passwd* entry = ::getpwuid(user);
  if (!entry) return {};
  // Copied out because getpwuid returns static storage that a later lookup may overwrite.
  const std::string name = entry->pw_name;
  const gid_t primary = entry->pw_gid;
  std::vector<gid_t> groups(32);
  for (;;) {
    int count = static_cast<int>(groups.size());
    // Too small a list gives -1 and the count it needs.
    if (::getgrouplist(name.c_str(), primary, groups.data(), &count) >= 0) {
      groups.resize(static_cast<std::size_t>(count));
      return groups;
    }
    // A failure that does not ask for more room would repeat forever, so it ends the loop with no
    // groups.
    if (static_cast<std::size_t>(count) <= groups.size()) return {};
    groups.resize(static_cast<std::size_t>(count));
  }
}

bool RuleInstalled() {
  struct stat status {};
  return std::any_of(std::begin(RULES_FOLDERS), std::end(RULES_FOLDERS), [&status](const char* folder) {
    return ::stat((std::string(folder) + "/" + RULE_FILE).c_str(), &status) == 0;
  });
}

}  // namespace

// The length is checked before the version is read, which keeps LittleEndian in bounds. A length
// of 28 holds three entries and 30 is refused; a bare header of 4 gives an empty list, not none.
std::optional<std::vector<AclEntry>> ParseAccessAcl(std::string_view value) {
  if (value.size() < ACL_HEADER_BYTES || (value.size() - ACL_HEADER_BYTES) % ACL_ENTRY_BYTES != 0 ||
      LittleEndian(value, 0, 4) != ACL_XATTR_VERSION)
    return std::nullopt;
  std::vector<AclEntry> entries;
  for (std::size_t at = ACL_HEADER_BYTES; at < value.size(); at += ACL_ENTRY_BYTES)
    entries.push_back({static_cast<std::uint16_t>(LittleEndian(value, at, 2)),
                       static_cast<std::uint16_t>(LittleEndian(value, at + 2, 2)),
                       LittleEndian(value, at + 4, 4)});
  return entries;
}

// The order matters: group membership is weighed only once the user is known to have no access as
// owner, by a user entry or as others. For a node root:plugdev 0660, a user whose login lacks the
// group gets LoginPredatesGroup if the database lists them in it, else NotInGroup. For root:root
// 0600, only the presence of the rule file decides.
AccessCause DiagnoseAccess(const AccessFacts& facts) {
  if (UserLetIn(facts)) return AccessCause::Unknown;
  // The rule's group: never root's, which nobody should be added to for this.
  if (facts.group != 0 && ReadsAndWrites(OwningGroupPermissions(facts))) {
    if (Holds(facts.processGroups, facts.group)) return AccessCause::Unknown;
    return Holds(facts.userGroups, facts.group) ? AccessCause::LoginPredatesGroup : AccessCause::NotInGroup;
  }
  return facts.ruleInstalled ? AccessCause::RuleNotApplied : AccessCause::RuleNotInstalled;
}

std::optional<std::string> AccessAdvice(const std::string& node, const AccessFacts& facts) {
  const std::string state = node + " (" + NodeState(facts) + ")";
  switch (DiagnoseAccess(facts)) {
    case AccessCause::RuleNotInstalled:
      return state + " is for root alone: the udev rule that gives the controller to its users is not\n" +
             "installed. Install the tactora package, or from its source tree:\n" +
             "  sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/\n" + "then apply it:\n" +
             APPLY_RULE;
    case AccessCause::RuleNotApplied:
      return state + " is for root alone: the udev rule is installed but has not been\n" +
             "applied to it. Apply it:\n" + APPLY_RULE;
    case AccessCause::NotInGroup:
      return state + " is for the group " + facts.groupName + ",\nand this user is not a member. Add " +
             "the user to it:\n  sudo usermod -aG " + facts.groupName + " \"$USER\"\n" +
             "then log out and in again, for the login to carry the group.\n";
    case AccessCause::LoginPredatesGroup:
      return state + " is for the group " + facts.groupName + ".\nThis user was added to it after this " +
             "login began, so the login does not carry it yet:\nlog out and in again (over SSH, connect " +
             "anew).\n";
    case AccessCause::Unknown:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> RuleNotAppliedTo(const AccessFacts& facts) {
  // The owner is root whichever rule ran: only the group and the others tell whether ours did.
  const bool groupOnly = (facts.mode & 060) == 060 && (facts.mode & 07) == 0;
  // Mode 0660 with the rule's group passes; 0664 does not, since others may read, and neither does
  // 0640, since the group cannot write.
  if (facts.groupName == RULE_GROUP && groupOnly) return std::nullopt;
  return "is " + NodeState(facts) + ", where the udev rule makes it group " + RULE_GROUP + ", mode 0660";
}

std::optional<AccessFacts> ReadAccessFacts(const std::string& node) {
  struct stat status {};
  if (::stat(node.c_str(), &status) != 0) return std::nullopt;
  AccessFacts facts;
  // The effective user, since that is the one the kernel checks when a file is opened.
  facts.user = ::geteuid();
  facts.owner = status.st_uid;
  facts.group = status.st_gid;
  facts.mode = status.st_mode;
  facts.acl = AclOf(node);
  facts.ownerName = UserName(status.st_uid);
  facts.groupName = GroupName(status.st_gid);
  facts.processGroups = ProcessGroups();
  facts.userGroups = UserGroups(facts.user);
  facts.ruleInstalled = RuleInstalled();
  return facts;
}
