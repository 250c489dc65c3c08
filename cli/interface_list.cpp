#include "cli/interface_list.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

std::string Hex4(std::uint16_t value) {
  char text[5];
  std::snprintf(text, sizeof text, "%04x", value);
  return text;
}

std::string Pair(const std::optional<std::uint16_t>& first, const std::optional<std::uint16_t>& second) {
  if (!first || !second) return "-";
  return Hex4(*first) + ":" + Hex4(*second);
}

// Why the interface was passed over, in words a user can act on; empty for the controller.
std::string Reason(const InterfaceVerdict& seen) {
  if (!seen.error) return "";
  std::string reason = seen.error.message();
  if (RefusedForPermission(seen))
    reason += ControllerRefused(seen) ? ": this user may not open the controller; install the udev rule "
                                        "(see PERMISSIONS in man tactoractl)"
                                      : ": this user may not open it";
  return reason;
}

std::optional<std::uint16_t> VendorId(const InterfaceVerdict& seen) {
  return seen.ids ? std::optional(seen.ids->vendorId) : std::nullopt;
}
std::optional<std::uint16_t> ProductId(const InterfaceVerdict& seen) {
  return seen.ids ? std::optional(seen.ids->productId) : std::nullopt;
}
std::optional<std::uint16_t> UsagePage(const InterfaceVerdict& seen) {
  return seen.caps ? std::optional(seen.caps->usagePage) : std::nullopt;
}
std::optional<std::uint16_t> Usage(const InterfaceVerdict& seen) {
  return seen.caps ? std::optional(seen.caps->usage) : std::nullopt;
}

// `text` and a space, widened to `width` when shorter; a longer path keeps every character.
std::string Column(const std::string& text, std::size_t width) {
  return text + std::string(text.size() < width ? width - text.size() + 1 : 1, ' ');
}

Json Number(const std::optional<std::uint16_t>& value) { return value ? Json(*value) : Json(nullptr); }

}  // namespace

std::string InterfaceLine(const InterfaceVerdict& seen) {
  std::string line = Column(seen.path.value_or("-"), 16) + Column(Pair(VendorId(seen), ProductId(seen)), 10) +
                     Column(Pair(UsagePage(seen), Usage(seen)), 10) + std::string(VerdictName(seen.verdict));
  if (const std::string reason = Reason(seen); !reason.empty()) line += " (" + reason + ")";
  return line;
}

std::string InterfaceDocument(const std::vector<InterfaceVerdict>& interfaces) {
  Json list = Json::array();
  for (const InterfaceVerdict& seen : interfaces) {
    Json entry = {{"path", seen.path ? Json(*seen.path) : Json(nullptr)},
                  {"vendor_id", Number(VendorId(seen))},
                  {"product_id", Number(ProductId(seen))},
                  {"usage_page", Number(UsagePage(seen))},
                  {"usage", Number(Usage(seen))},
                  {"verdict", VerdictName(seen.verdict)}};
    if (const std::string reason = Reason(seen); !reason.empty()) entry["reason"] = reason;
    list.push_back(std::move(entry));
  }
  return list.dump(2);
}
