// How the command line reads the controller's setting words, in one place for what it prints as
// text, what it prints as JSON and what it takes as arguments: the touch modes by the names that
// `set touch-mode` takes, and the panel's reading of a mirror or swap word.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "device/protocol.h"

struct NamedTouchMode {
  std::string_view name;
  std::uint8_t mode;
};

inline constexpr std::array<NamedTouchMode, 3> TOUCH_MODE_NAMES = {
    {{"mouse", TOUCH_MODE_MOUSE}, {"touch-screen", TOUCH_MODE_TOUCH_SCREEN}, {"auto", TOUCH_MODE_AUTO}}};

// The name `set touch-mode` takes for `mode`; none for a word that no mode is.
inline std::optional<std::string_view> TouchModeArgument(std::uint16_t mode) {
  for (const NamedTouchMode& named : TOUCH_MODE_NAMES)
    if (named.mode == mode) return named.name;
  return std::nullopt;
}

// The panel ticks a mirror or swap box only for a word of exactly 1, whatever the controller makes
// of any other.
constexpr bool SwitchedOn(std::uint16_t word) { return word == 1; }
