/*
 * Compares the words of a parameter block with a wanted setting and builds the frames that close
 * the gap. PlanSetting gives its plan to a Planner, whose Differs both tells whether a field must
 * be sent and notes the change, so the order of its calls is the order of the changes. Touch mode,
 * right click and swap get a frame each; an axis gets one frame for its three fields. DiffLines
 * puts the changes into words.
 */
#include "control/plan.h"

namespace {

class Planner {
 public:
  explicit Planner(SettingPlan& plan) : plan_(plan) {}

  // True when `wanted` is given and differs from `held`; the change is noted.
  template <typename T>
  bool Differs(SettingField field, std::uint16_t held, const std::optional<T>& wanted) {
    // A byte wanted is widened to the word's 16 bits, not the word cut down: 0x0101 held against 1
    // wanted is noted as 257 and 1.
    if (!wanted || *wanted == held) return false;
    plan_.changes.push_back({field, held, *wanted});
    return true;
  }

  void AxisFields(Axis axis, const DesiredAxis& desired, std::uint16_t scale, std::uint16_t offset,
                  std::uint16_t mirror) {
    const bool x = axis == Axis::X;
    // Each field is looked at, so that every change is noted, not only the first.
    const bool scaleDiffers = Differs(x ? SettingField::XScale : SettingField::YScale, scale, desired.scale);
    const bool offsetDiffers =
        Differs(x ? SettingField::XOffset : SettingField::YOffset, offset, desired.offset);
    const bool mirrorDiffers =
        Differs(x ? SettingField::XMirror : SettingField::YMirror, mirror, desired.mirror);
    if (!scaleDiffers && !offsetDiffers && !mirrorDiffers) return;
    // The frame has no way to leave a field out, so one not wanted is filled from the held word.
    // With scale 2048, offset 0 and mirror 0 held and only offset 5 wanted, it carries 2048, 5, 0.
    plan_.frames.push_back(AxisFrame(axis, {desired.scale.value_or(scale), desired.offset.value_or(offset),
                                            desired.mirror.value_or(LowByte(mirror))}));
  }

 private:
  SettingPlan& plan_;
};

}  // namespace

std::string FieldKey(SettingField field) {
  switch (field) {
    case SettingField::TouchMode:
      return "touch_mode";
    case SettingField::RightClickCode:
      return "right_click_code";
    case SettingField::SwapXY:
      return "swap_xy";
    case SettingField::XScale:
      return "x.scale";
    case SettingField::XOffset:
      return "x.offset";
    case SettingField::XMirror:
      return "x.mirror";
    case SettingField::YScale:
      return "y.scale";
    case SettingField::YOffset:
      return "y.offset";
    case SettingField::YMirror:
      return "y.mirror";
  }
  return "";
}

std::vector<std::string> DiffLines(const std::vector<FieldChange>& diff) {
  std::vector<std::string> lines;
  for (const FieldChange& change : diff)
    lines.push_back(FieldKey(change.field) + ": " + std::to_string(change.held) + " \u2192 " +
                    std::to_string(change.wanted));
  return lines;
}

// Each optional is filled, so a 0 in the setting is a value wanted and not a field left alone.
DesiredSetting Wanted(const ControllerSetting& setting) {
  return {setting.touchMode,
          setting.rightClickCode,
          setting.swapXY,
          {setting.x.scale, setting.x.offset, setting.x.mirror},
          {setting.y.scale, setting.y.offset, setting.y.mirror}};
}

SettingPlan PlanSetting(const ParameterBlock& held, const DesiredSetting& desired) {
  SettingPlan plan;
  Planner planner(plan);
  // Differs returns true only when the optional holds a value, which is what allows the
  // dereference in the frame.
  if (planner.Differs(SettingField::TouchMode, held.touchMode, desired.touchMode))
    plan.frames.push_back(TouchModeFrame(*desired.touchMode));
  if (planner.Differs(SettingField::RightClickCode, held.rightClickCode, desired.rightClickCode))
    plan.frames.push_back(RightClickFrame(*desired.rightClickCode));
  if (planner.Differs(SettingField::SwapXY, held.swapXY, desired.swapXY))
    plan.frames.push_back(SwapFrame(*desired.swapXY));
  planner.AxisFields(Axis::X, desired.x, held.xScale, held.xOffset, held.xMirror);
  planner.AxisFields(Axis::Y, desired.y, held.yScale, held.yOffset, held.yMirror);
  return plan;
}
