/*
 * Words the controller's setting for two uses: PrintSetting writes a labelled line per field, and
 * AskedAgainstReported sets what each frame asked beside what a parameter block reports. Both use
 * the same wording functions, so the two sides of a comparison read alike for equal values. Asked
 * decodes a frame by its command byte and gives nothing for a command that sets no field.
 */
#include "cli/setting_text.h"

#include <optional>

#include "cli/setting_words.h"

std::string Switch(std::uint16_t word) {
  if (SwitchedOn(word)) return "on";
  // A word of 2 reads "off (word 2)", so an unusual value is not mistaken for a plain 0.
  return word == 0 ? "off" : "off (word " + std::to_string(word) + ")";
}

std::string TouchModeName(std::uint16_t mode) {
  switch (mode) {
    case TOUCH_MODE_MOUSE:
      return "Mouse";
    case TOUCH_MODE_TOUCH_SCREEN:
      return "Touch Screen";
    case TOUCH_MODE_AUTO:
      return "Auto";
  }
  // A word matching no mode falls out of the switch and keeps its number in the text.
  return "unknown (" + std::to_string(mode) + ")";
}

std::string RightClick(std::uint8_t code) {
  if (code == 0) return "off";
  // The position is checked against the slider's range before being converted back, so
  // DelayCodeFromPosition is called only with positions the slider has. A code that does not
  // survive the round trip is shown beside its position.
  const int position = PositionFromDelayCode(code);
  std::string text = "on, delay " + std::to_string(position);
  // A code that no slider position sends, shown as it is.
  if (position < DELAY_POSITION_MIN || position > DELAY_POSITION_MAX ||
      DelayCodeFromPosition(position) != code)
    text += " (code " + std::to_string(code) + ")";
  return text;
}

std::string AxisText(std::uint16_t scale, std::uint16_t offset, std::uint16_t mirror) {
  // The mirror stays a number here, which keeps words other than 0 and 1 visible as they are.
  return "scale " + std::to_string(scale) + ", offset " + std::to_string(offset) + ", mirror " +
         std::to_string(mirror);
}

void PrintSetting(std::ostream& out, const std::string& serial, const ParameterBlock& block) {
  out << "Serial number:  " << (serial.empty() ? "(none)" : serial) << "\n"
      << "Touch mode:     " << TouchModeName(block.touchMode) << "\n"
      << "Right click:    " << RightClick(block.rightClickCode) << "\n"
      << "Mirror X:       " << Switch(block.xMirror) << "\n"
      << "Mirror Y:       " << Switch(block.yMirror) << "\n"
      << "Swap X Y:       " << Switch(block.swapXY) << "\n"
      << "X calibration:  " << AxisText(block.xScale, block.xOffset, block.xMirror) << "\n"
      << "Y calibration:  " << AxisText(block.yScale, block.yOffset, block.yMirror) << "\n";
}

namespace {

// One field of the setting, as a frame asks for it and as the parameter block reports it.
struct AskedField {
  const char* name;
  std::string asked;
  std::string reported;
};

std::uint16_t FrameWord(const ReportBuffer& frame, std::size_t at) {
  // High byte first: 0x08 followed by 0x00 gives 8 * 256 + 0 = 2048. The frame must reach at least
  // to index at + 1.
  return static_cast<std::uint16_t>(frame[at] << 8 | frame[at + 1]);
}

// What `frame` asks of the controller, beside what `block` says it holds.
std::optional<AskedField> Asked(const ReportBuffer& frame, const ParameterBlock& block) {
  // Byte 3 is the value of the one-byte settings. In a calibration frame it is the low half of the
  // scale, so those cases read words at 2 and 4 and the mirror at 6 instead.
  const std::uint8_t d1 = frame[3];
  switch (frame[1]) {
    case CMD_SET_TOUCH_MODE:
      return AskedField{"Touch mode", TouchModeName(d1), TouchModeName(block.touchMode)};
    case CMD_SET_RIGHT_CLICK:
      return AskedField{"Right click", RightClick(d1), RightClick(block.rightClickCode)};
    case CMD_DISABLE_RIGHT_CLICK:
      // This command stands for "off" by itself, so the asked side is worded from code 0 and not
      // from the frame's value byte.
      return AskedField{"Right click", RightClick(0), RightClick(block.rightClickCode)};
    case CMD_SET_SWAP_XY:
      return AskedField{"Swap X Y", Switch(d1), Switch(block.swapXY)};
    case CMD_SET_X_CALIBRATION:
      return AskedField{"X calibration", AxisText(FrameWord(frame, 2), FrameWord(frame, 4), frame[6]),
                        AxisText(block.xScale, block.xOffset, block.xMirror)};
    case CMD_SET_Y_CALIBRATION:
      return AskedField{"Y calibration", AxisText(FrameWord(frame, 2), FrameWord(frame, 4), frame[6]),
                        AxisText(block.yScale, block.yOffset, block.yMirror)};
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> AskedAgainstReported(std::span<const ReportBuffer> frames,
                                              const ParameterBlock& block) {
  std::vector<std::string> lines;
  for (const ReportBuffer& frame : frames) {
    // Lines follow the order of the frames, and a field gets its line even when asked and reported
    // agree; picking out differences is left to the reader.
    if (const std::optional<AskedField> field = Asked(frame, block))
      lines.push_back(std::string(field->name) + ": " + field->reported + " (asked: " + field->asked + ")");
  }
  return lines;
}
