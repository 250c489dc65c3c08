// The document that `info --json` prints, `backup` writes and `restore` reads: one JSON object with
// the controller's serial number and its whole setting, each field the parameter block's word as
// read, so that a backup loses nothing whichever way a reader interprets the words:
//   {"format": "tactora-settings/1", "serial": "TC-4070-000123", "touch_mode": 1,
//    "right_click_code": 110, "swap_xy": 0,
//    "x": {"scale": 2048, "offset": 0, "mirror": 0}, "y": {"scale": 2048, "offset": 0, "mirror": 0}}
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "control/plan.h"
#include "control/restore.h"
#include "device/protocol.h"

constexpr std::string_view SETTINGS_FORMAT = "tactora-settings/1";

// The document, indented, without a final newline.
std::string SettingsDocument(const std::string& serial, const ParameterBlock& block);

// What `info --json` prints: the same document with a "readable" object after the words, for
// people and scripts that want the setting without decoding them:
//   "readable": {"touch_mode": "touch-screen", "right_click": true, "right_click_delay": 30,
//                "mirror_x": false, "mirror_y": false, "swap_xy": false}
// touch_mode is the name `set touch-mode` takes (null for a word that is no mode), the delay the
// slider position the code stands for (null while right click is off), and each switch true only
// for a word of 1, as the panel reads them. A backup leaves it out, so that a tactoractl that
// predates it restores the backup too.
// With `desktop`, a "desktop" object after it (cli/desktop_report.h), which restore passes over: it
// tells of the machine, not of the controller.
std::string InfoDocument(const std::string& serial, const ParameterBlock& block,
                         const std::optional<nlohmann::ordered_json>& desktop = std::nullopt);

// What is wrong with a document: `field` names it ("x.scale"), or is empty when the document as a
// whole is wrong; `problem` says what is wrong in words that follow "field: ".
struct DocumentProblem {
  std::string field;
  std::string problem;
};

// The setting a whole document holds, every field present and in the range that the controller's
// frames carry back (see ControllerSetting); or the first problem found. The serial number must be
// text, but any controller's backup restores onto any other. Fields it does not know are refused,
// so that a misspelt one is not silently left out. A "readable" object, as `info --json` prints it,
// is taken when it agrees with the words and refused when it does not: only the words are sent.
std::variant<ControllerSetting, DocumentProblem> ReadSettingsDocument(std::string_view text);

// The setting a document wants, whole or in part: what `apply` reads. Every field it gives follows
// the rules above, and the format and serial number are checked when given; only the fields given
// are wanted, down to one field of an axis. A readable object goes only with the words it reads.
std::variant<DesiredSetting, DocumentProblem> ReadDesiredSettingsDocument(std::string_view text);
