#include "device/survey.h"

#include <filesystem>
#include <system_error>

#include "device/serial_text.h"

namespace {

bool HasSerial(HidConnection& controller, const std::string& wanted) {
  const std::optional<std::u16string> serial = controller.SerialNumber();
  return serial && SerialToNarrowText(*serial) == wanted;
}

std::optional<std::string> SerialOf(HidConnection& controller) {
  const std::optional<std::u16string> serial = controller.SerialNumber();
  if (!serial) return std::nullopt;
  std::string text = SerialToNarrowText(*serial);
  if (text.empty()) return std::nullopt;
  return text;
}

// The node a path leads to, whichever way it is spelt. The part of the path that exists on disk
// has its links followed; the rest (a simulated interface's name, a node that has gone) is only
// tidied, so two spellings of it still agree.
std::filesystem::path Resolved(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return std::filesystem::path(path).lexically_normal();
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : resolved;
}

bool SameNode(const std::string& listed, const std::string& chosen) {
  return listed == chosen || Resolved(listed) == Resolved(chosen);
}

// A mistyped path is told apart from a node that is there but is no controller.
bool NoFileAt(const std::string& path) {
  std::error_code error;
  return !std::filesystem::exists(path, error) && !error;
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
    if (judgement.verdict.verdict == Verdict::Controller)
      judgement.verdict.serial = SerialOf(*judgement.connection);
    survey.push_back(std::move(judgement.verdict));
  }
  return survey;
}

ChosenController OpenChosenController(HidBackend& backend, const ControllerChoice& choice) {
  ChosenController chosen;
  std::unique_ptr<HidInterfaceList> interfaces = backend.Enumerate();
  if (!interfaces) return chosen;
  bool pathListed = false;
  for (std::size_t index = 0; interfaces->Has(index); ++index) {
    const std::optional<std::string> path = interfaces->Path(index);
    if (!path || (choice.devicePath && !SameNode(*path, *choice.devicePath))) continue;
    pathListed = true;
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
            {},
            false};
  }
  chosen.nothingAtPath = choice.devicePath && !pathListed && NoFileAt(*choice.devicePath);
  return chosen;
}
