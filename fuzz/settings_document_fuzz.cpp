// Any text given to restore: the backup reader must answer with a setting or a problem, never crash
// or throw, and a setting it accepts must come back the same from the backup written of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "cli/settings_document.h"

namespace {

ParameterBlock BlockOf(const ControllerSetting& setting) {
  return {setting.x.scale,  setting.x.offset, setting.x.mirror,  setting.swapXY,        setting.y.scale,
          setting.y.offset, setting.y.mirror, setting.touchMode, setting.rightClickCode};
}

bool Same(const ControllerSetting& a, const ControllerSetting& b) {
  return a.touchMode == b.touchMode && a.rightClickCode == b.rightClickCode && a.swapXY == b.swapXY &&
         a.x.scale == b.x.scale && a.x.offset == b.x.offset && a.x.mirror == b.x.mirror &&
         a.y.scale == b.y.scale && a.y.offset == b.y.offset && a.y.mirror == b.y.mirror;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::variant<ControllerSetting, DocumentProblem> read = ReadSettingsDocument(text);
  const ControllerSetting* setting = std::get_if<ControllerSetting>(&read);
  if (!setting) return 0;
  const std::variant<ControllerSetting, DocumentProblem> again =
      ReadSettingsDocument(SettingsDocument("", BlockOf(*setting)));
  if (!std::holds_alternative<ControllerSetting>(again) ||
      !Same(std::get<ControllerSetting>(again), *setting))
    std::abort();
  return 0;
}
