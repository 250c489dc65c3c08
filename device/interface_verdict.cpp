/*
 * Decides whether a HID interface is the controller's command collection by opening it and
 * checking ids, then capabilities. JudgeInterface does the opening and passes an open connection
 * to JudgeOpen, which stops at the first rule that fails. The permission checks read a finished
 * verdict and touch no device.
 */
#include "device/interface_verdict.h"

#include <algorithm>

#include "device/device_ids.h"
#include "device/protocol.h"

namespace {

// Stores what it reads in `verdict` as it goes, so an early return leaves the ids known and the
// capabilities empty if they were never asked for.
Verdict JudgeOpen(HidConnection& candidate, InterfaceVerdict& verdict) {
  verdict.ids = candidate.Attributes();
  if (!verdict.ids) return Verdict::AttributesUnreadable;
  if (!HasControllerIds(verdict.ids)) return Verdict::OtherDevice;
  verdict.caps = candidate.Capabilities();
  if (!verdict.caps) return Verdict::CapabilitiesUnreadable;
  if (verdict.caps->usagePage != CONTROLLER_USAGE_PAGE || verdict.caps->usage != CONTROLLER_USAGE)
    return Verdict::OtherCollection;
  // Every request is built in a 64-byte buffer; a collection that wants longer output reports
  // would make each write read past it, so it cannot be the controller we speak to.
  if (verdict.caps->outputReportByteLength > REPORT_BUFFER_SIZE) return Verdict::OutputReportTooLong;
  return Verdict::Controller;
}

}  // namespace

std::string_view VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Controller:
      return "controller";
    case Verdict::PathUnreadable:
      return "path unreadable";
    case Verdict::NotOpenable:
      return "not openable";
    case Verdict::AttributesUnreadable:
      return "attributes unreadable";
    case Verdict::OtherDevice:
      return "other device";
    case Verdict::CapabilitiesUnreadable:
      return "capabilities unreadable";
    case Verdict::OtherCollection:
      return "other collection";
    case Verdict::OutputReportTooLong:
      return "output report too long";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

Judgement JudgeInterface(HidBackend& backend, HidInterfaceList& interfaces, std::size_t index,
                         const std::string& path) {
  Judgement judgement;
  judgement.verdict.path = path;
  OpenOutcome opened = backend.Open(path);
  if (!opened.connection) {
    judgement.verdict.verdict = Verdict::NotOpenable;
    judgement.verdict.error = opened.error;
    // With no connection to ask, the system's listing supplies the ids; ControllerRefused depends
    // on them to recognise a controller that this user may not open.
    judgement.verdict.ids = interfaces.ListedAttributes(index);
    return judgement;
  }
  // Moved before judging, so a rejected interface also stays open until its Judgement is
  // destroyed.
  judgement.connection = std::move(opened.connection);
  judgement.verdict.verdict = JudgeOpen(*judgement.connection, judgement.verdict);
  return judgement;
}

bool HasControllerIds(const std::optional<HidAttributes>& ids) {
  // Missing ids never match. With vendor 0x1209, product 0x7A03 passes and 0x7A05 does not.
  return ids && ids->vendorId == CONTROLLER_VENDOR_ID &&
         std::find(CONTROLLER_PRODUCT_IDS.begin(), CONTROLLER_PRODUCT_IDS.end(), ids->productId) !=
             CONTROLLER_PRODUCT_IDS.end();
}

bool RefusedForPermission(const InterfaceVerdict& verdict) {
  return verdict.verdict == Verdict::NotOpenable && (verdict.error == std::errc::permission_denied ||
                                                     verdict.error == std::errc::operation_not_permitted);
}

bool ControllerRefused(const InterfaceVerdict& verdict) {
  return RefusedForPermission(verdict) && HasControllerIds(verdict.ids);
}
