// Why this user may not open a hidraw node, told from what the node and the user's groups show,
// with the command that fixes it: the udev rule missing or not applied to the node, the user not in
// the node's group, or added to it after this login began.
//
// The decision is pure, over the facts gathered once, so that it can be tried on any node and any
// user without root; ReadAccessFacts gathers them for a real node and this process.
//
//   if (std::optional<AccessFacts> facts = ReadAccessFacts("/dev/hidraw3"))
//     if (std::optional<std::string> advice = AccessAdvice("/dev/hidraw3", *facts)) tell(*advice);
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of a POSIX access ACL, as the kernel keeps it in the system.posix_acl_access attribute.
struct AclEntry {
  enum Tag : std::uint16_t {
    USER_OBJ = 0x01,
    USER = 0x02,
    GROUP_OBJ = 0x04,
    GROUP = 0x08,
    MASK = 0x10,
    OTHER = 0x20
  };
  std::uint16_t tag;
  std::uint16_t permissions;  // read 4, write 2, execute 1
  std::uint32_t id;           // the user or group, for USER and GROUP entries
  bool operator==(const AclEntry&) const = default;
};

// The entries of a system.posix_acl_access value; none when it is not one (wrong version, or a
// length that is not a whole number of entries).
std::optional<std::vector<AclEntry>> ParseAccessAcl(std::string_view value);

struct AccessFacts {
  uid_t user = 0;  // this process's effective user
  // The node's owner, group and mode, and its ACL entries (empty: the mode alone decides).
  uid_t owner = 0;
  gid_t group = 0;
  mode_t mode = 0;
  std::vector<AclEntry> acl;
  std::string ownerName, groupName;  // as the user database names them, or the numbers
  // The groups this login carries (its own group and getgroups()), and those the group database
  // gives the user now: the second outgrows the first when the user is added to a group.
  std::vector<gid_t> processGroups, userGroups;
  bool ruleInstalled = false;  // the package's udev rule is in one of udev's rules folders
};

enum class AccessCause {
  RuleNotInstalled,    // nothing gives the node to anyone but root, and the rule is not there
  RuleNotApplied,      // the same, with the rule installed: udev has not applied it to this node
  NotInGroup,          // the node's group may open it, and the user is not a member
  LoginPredatesGroup,  // the user is a member of that group now, but this login began before
  Unknown,             // the node would let this user in: something else refuses
};

AccessCause DiagnoseAccess(const AccessFacts& facts);

// What is wrong with `node` for this user and the command that fixes it, in lines for a terminal;
// none when the facts do not say (AccessCause::Unknown).
std::optional<std::string> AccessAdvice(const std::string& node, const AccessFacts& facts);

// What the package's udev rule makes of a controller's node: its group, which may read and write it
// while others may not (the seat's user is let in by an ACL on top, only while logged in there).
constexpr char RULE_GROUP[] = "plugdev";
// How `node` differs from that, in words that follow its name: "is owner root, group root, mode
// 0600, where the udev rule makes it group plugdev, mode 0660"; none when it stands as the rule
// leaves it.
std::optional<std::string> RuleNotAppliedTo(const AccessFacts& facts);

// The facts about `node` and this process; none when the node cannot be looked at.
std::optional<AccessFacts> ReadAccessFacts(const std::string& node);
