#include "device/survey.h"

#include "device/serial_text.h"

namespace {

bool HasSerial(HidConnection& controller, const std::string& wanted) {
  const std::optional<std::u16string> serial = controller.SerialNumber();
  return serial && SerialToNarrowText(*serial) == wanted;
}

}  // namespace

std::optional<std::vector<InterfaceVerdict>> SurveyInterfaces(HidBackend& backend) {
  std::unique_ptr<HidInterfaceList> interfaces = backend.Enumerate();
  if (!interfaces) return std::nullopt;
  std::vector<InterfaceVerdict> survey;
  for (std::size_t index = 0; interfaces->Has(index); ++index) {
    const std::optional<std::string> path = interfaces->Path(index);
    if (!path) {
      survey.push_back(InterfaceVerdict{});
      continue;
    }
    Judgement judgement = JudgeInterface(backend, *interfaces, index, *path);
    // The rules read the capabilities only for the controller's ids; a list shows everyone's.
    if (judgement.connection && !judgement.verdict.caps)
      judgement.verdict.caps = judgement.connection->Capabilities();
    survey.push_back(std::move(judgement.verdict));
  }
  return survey;
}

ChosenController OpenChosenController(HidBackend& backend, const ControllerChoice& choice) {
  ChosenController chosen;
  std::unique_ptr<HidInterfaceList> interfaces = backend.Enumerate();
  if (!interfaces) return chosen;
  for (std::size_t index = 0; interfaces->Has(index); ++index) {
    const std::optional<std::string> path = interfaces->Path(index);
    if (!path || (choice.devicePath && *path != *choice.devicePath)) continue;
    Judgement judgement = JudgeInterface(backend, *interfaces, index, *path);
    const InterfaceVerdict& verdict = judgement.verdict;
    if (!chosen.accessRefused &&
        (ControllerRefused(verdict) || (choice.devicePath && RefusedForPermission(verdict)))) {
      chosen.accessRefused = true;
      chosen.refusedPath = *path;
    }
    if (verdict.verdict != Verdict::Controller) continue;
    if (choice.serial && !HasSerial(*judgement.connection, *choice.serial)) continue;
    return {std::make_shared<OpenDevice>(std::move(judgement.connection), std::make_shared<FairMutex>()),
            *verdict.caps,
            *path,
            false,
            {}};
  }
  return chosen;
}
