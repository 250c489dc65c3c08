/*
 * Renders interface verdicts as a text line or as a JSON array, with both forms built on the same
 * helpers. Small accessors pull the optional ids out of a verdict, Hex4 writes them and Reason
 * words the error. InterfaceLine joins the ids in pairs with a dash for an unknown pair, while
 * InterfaceDocument keeps each id under its own key and writes null.
 */
#include "cli/interface_list.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/controller_choice.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Hex4(std::uint16_t value) {
  // Four digits and the terminator: a 16-bit value never needs more, and a small one is
  // zero-filled, so 0x5ac gives "05ac".
  char text[5];
  std::snprintf(text, sizeof text, "%04x", value);
  return text;
}

std::string Pair(const std::optional<std::uint16_t>& first, const std::optional<std::uint16_t>& second) {
  // One missing half turns the whole pair into a dash.
  if (!first || !second) return "-";
  return Hex4(*first) + ":" + Hex4(*second);
}

// Why the interface was passed over, in words a user can act on; empty for the controller.
std::string Reason(const InterfaceVerdict& seen) {
  if (!seen.error) return "";
  std::string reason = seen.error.message();
  // ControllerRefused only picks the wording once permission is known to be the cause; any other
  // error keeps its plain message.
  if (RefusedForPermission(seen))
    reason += ControllerRefused(seen) ? ": this user may not open the controller; install the udev rule "
                                        "(see PERMISSIONS in man tactoractl)"
                                      : ": this user may not open it";
  return reason;
}

std::optional<std::uint16_t> VendorId(const InterfaceVerdict& seen) {
  // The ids are optional as a whole, so vendor and product are known or missing together.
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
  // The lengths are compared before subtracting because the difference is unsigned. With width 16,
  // a 12-character path gets 16 - 12 + 1 = 5 spaces, and one of 16 or more gets a single space.
  return text + std::string(text.size() < width ? width - text.size() + 1 : 1, ' ');
}

// As the line writes it, so that a script and a reader compare the same text.
Json HexText(const std::optional<std::uint16_t>& value) { return value ? Json(Hex4(*value)) : Json(nullptr); }

bool IsController(const InterfaceVerdict& seen) { return seen.verdict == Verdict::Controller; }

}  // namespace

std::string InterfaceLine(const InterfaceVerdict& seen) {
  std::string line = Column(seen.path.value_or("-"), 16) + Column(Pair(VendorId(seen), ProductId(seen)), 10) +
                     Column(Pair(UsagePage(seen), Usage(seen)), 10) + std::string(VerdictName(seen.verdict));
  if (IsController(seen)) line += ", " + SerialWords(seen.serial);
  if (const std::string reason = Reason(seen); !reason.empty()) line += " (" + reason + ")";
  return line;
}

std::string InterfaceDocument(const std::vector<InterfaceVerdict>& interfaces) {
  // Made an array explicitly, so that an empty survey prints as [] and not as null.
  Json list = Json::array();
  for (const InterfaceVerdict& seen : interfaces) {
    // Every key here is present even when its value is null; "serial" and "reason" are added below
    // only where they apply.
    Json entry = {{"path", seen.path ? Json(*seen.path) : Json(nullptr)},
                  {"vendor_id", HexText(VendorId(seen))},
                  {"product_id", HexText(ProductId(seen))},
                  {"usage_page", HexText(UsagePage(seen))},
                  {"usage", HexText(Usage(seen))},
                  {"verdict", VerdictName(seen.verdict)}};
    // An empty serial stays an empty string here, though the text line calls it "no serial
    // number".
    if (IsController(seen)) entry["serial"] = seen.serial ? Json(*seen.serial) : Json(nullptr);
    if (const std::string reason = Reason(seen); !reason.empty()) entry["reason"] = reason;
    list.push_back(std::move(entry));
  }
  return list.dump(2);
}
