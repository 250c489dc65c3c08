#include "cli/settings_document.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "cli/setting_words.h"

namespace {

using Json = nlohmann::ordered_json;

Json AxisDocument(std::uint16_t scale, std::uint16_t offset, std::uint16_t mirror) {
  return {{"scale", scale}, {"offset", offset}, {"mirror", mirror}};
}

// The words that the readable object reads, as the parameter block or a document carries them.
struct ReadWords {
  std::uint16_t touchMode;
  std::uint8_t rightClickCode;
  std::uint16_t swapXY, xMirror, yMirror;
};

Json Readable(const ReadWords& words) {
  const std::optional<std::string_view> mode = TouchModeArgument(words.touchMode);
  const bool rightClick = words.rightClickCode != 0;
  return {
      {"touch_mode", mode ? Json(std::string(*mode)) : Json(nullptr)},
      {"right_click", rightClick},
      {"right_click_delay", rightClick ? Json(PositionFromDelayCode(words.rightClickCode)) : Json(nullptr)},
      {"mirror_x", SwitchedOn(words.xMirror)},
      {"mirror_y", SwitchedOn(words.yMirror)},
      {"swap_xy", SwitchedOn(words.swapXY)}};
}

Json WordsDocument(const std::string& serial, const ParameterBlock& block) {
  return {
      {"format", SETTINGS_FORMAT},
      {"serial", serial},
      {"touch_mode", block.touchMode},
      {"right_click_code", block.rightClickCode},
      {"swap_xy", block.swapXY},
      {"x", AxisDocument(block.xScale, block.xOffset, block.xMirror)},
      {"y", AxisDocument(block.yScale, block.yOffset, block.yMirror)},
  };
}

// The first problem found is thrown, and ends the reading.
std::string FieldName(const std::string& parent, std::string_view key) {
  return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

std::string Described(const Json& value) {
  if (value.is_number()) return value.dump();
  return std::string(value.is_array() || value.is_object() ? "an " : "a ") + value.type_name();
}

// A whole document gives every field; a desired one only those it wants, by the same rules.
enum class Presence { Required, Optional };

// The field, or none when it may be left out and is.
const Json* Field(const Json& object, const std::string& parent, const char* key,
                  Presence presence = Presence::Required) {
  const auto found = object.find(key);
  if (found != object.end()) return &*found;
  if (presence == Presence::Optional) return nullptr;
  throw DocumentProblem{FieldName(parent, key), "missing"};
}

// A whole number from 0 to the largest that T holds.
template <typename T>
std::optional<T> Number(const Json& object, const std::string& parent, const char* key, Presence presence) {
  const Json* value = Field(object, parent, key, presence);
  if (!value) return std::nullopt;
  constexpr std::uint64_t max = std::numeric_limits<T>::max();
  const std::string range = "a whole number from 0 to " + std::to_string(max);
  if (!value->is_number_integer())
    throw DocumentProblem{FieldName(parent, key), "must be " + range + ", not " + Described(*value)};
  if (!value->is_number_unsigned() || value->get<std::uint64_t>() > max)
    throw DocumentProblem{FieldName(parent, key), value->dump() + " is out of range: it must be " + range};
  return static_cast<T>(value->get<std::uint64_t>());
}

const Json* Object(const Json& object, const std::string& parent, const char* key,
                   Presence presence = Presence::Required) {
  const Json* value = Field(object, parent, key, presence);
  if (value && !value->is_object())
    throw DocumentProblem{FieldName(parent, key), "must be an object, not " + Described(*value)};
  return value;
}

void OnlyKnownFields(const Json& object, const std::string& parent,
                     std::initializer_list<std::string_view> known) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end())
      throw DocumentProblem{FieldName(parent, key), "not a field of " + std::string(SETTINGS_FORMAT)};
  }
}

void CheckFormat(const Json& document, Presence presence) {
  const Json* format = Field(document, "", "format", presence);
  if (format && (!format->is_string() || format->get<std::string>() != SETTINGS_FORMAT))
    throw DocumentProblem{"format",
                          "must be \"" + std::string(SETTINGS_FORMAT) + "\", not " + format->dump()};
}

void CheckSerial(const Json& document, Presence presence) {
  const Json* serial = Field(document, "", "serial", presence);
  if (serial && !serial->is_string())
    throw DocumentProblem{"serial", "must be text, not " + Described(*serial)};
}

DesiredAxis ReadAxis(const Json& document, const char* key, Presence presence) {
  const Json* axis = Object(document, "", key, presence);
  if (!axis) return {};
  DesiredAxis setting;
  setting.scale = Number<std::uint16_t>(*axis, key, "scale", presence);
  setting.offset = Number<std::uint16_t>(*axis, key, "offset", presence);
  setting.mirror = Number<std::uint8_t>(*axis, key, "mirror", presence);
  OnlyKnownFields(*axis, key, {"scale", "offset", "mirror"});
  return setting;
}

// A readable object is only ever read to be checked: restore and apply send the words, so one that
// says otherwise was edited in the hope of a change that would not happen.
void CheckReadable(const Json& document, const DesiredSetting& setting) {
  const Json* readable = Object(document, "", "readable", Presence::Optional);
  if (!readable) return;
  if (!setting.touchMode || !setting.rightClickCode || !setting.swapXY || !setting.x.mirror ||
      !setting.y.mirror)
    throw DocumentProblem{
        "readable",
        "is checked against the words it reads: give touch_mode, right_click_code, swap_xy, "
        "x.mirror and y.mirror with it, or leave it out"};
  const Json expected = Readable(
      {*setting.touchMode, *setting.rightClickCode, *setting.swapXY, *setting.x.mirror, *setting.y.mirror});
  for (const auto& [key, value] : expected.items()) {
    const Json& given = *Field(*readable, "readable", key.c_str());
    if (given != value)
      throw DocumentProblem{FieldName("readable", key),
                            given.dump() + " does not agree with the words, which read " + value.dump() +
                                ". Restore puts back the words: change those, or leave readable out"};
  }
  OnlyKnownFields(*readable, "readable",
                  {"touch_mode", "right_click", "right_click_delay", "mirror_x", "mirror_y", "swap_xy"});
}

DesiredSetting ReadSetting(const Json& document, Presence presence) {
  if (!document.is_object()) throw DocumentProblem{"", "not a JSON object"};
  CheckFormat(document, presence);
  CheckSerial(document, presence);
  DesiredSetting setting;
  setting.touchMode = Number<std::uint8_t>(document, "", "touch_mode", presence);
  setting.rightClickCode = Number<std::uint8_t>(document, "", "right_click_code", presence);
  setting.swapXY = Number<std::uint8_t>(document, "", "swap_xy", presence);
  setting.x = ReadAxis(document, "x", presence);
  setting.y = ReadAxis(document, "y", presence);
  CheckReadable(document, setting);
  OnlyKnownFields(
      document, "",
      {"format", "serial", "touch_mode", "right_click_code", "swap_xy", "x", "y", "readable", "desktop"});
  return setting;
}

// Every field is there once the required reading is over.
ControllerSetting Whole(const DesiredSetting& read) {
  return {*read.touchMode,
          *read.rightClickCode,
          *read.swapXY,
          {*read.x.scale, *read.x.offset, *read.x.mirror},
          {*read.y.scale, *read.y.offset, *read.y.mirror}};
}

// The library's own words, without its exception's id ("[json.exception.parse_error.101] ").
std::string LibraryWords(const Json::exception& error) {
  const std::string_view what = error.what();
  const std::size_t start = what.find("] ");
  return std::string(start == std::string_view::npos ? what : what.substr(start + 2));
}

// Refuses a key given twice in one object, which the parser would otherwise settle by keeping the
// last: a hand-edited backup whose author saw the first would restore something else. It follows
// the parser's events, one entry per object or array open around the current value.
class UniqueKeys {
 public:
  bool operator()(int, Json::parse_event_t event, const Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        open_.push_back({ValueName(), event == Json::parse_event_t::array_start, {}, {}});
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        open_.pop_back();
        break;
      case Json::parse_event_t::key:
        Key(parsed.get<std::string>());
        break;
      case Json::parse_event_t::value:
        break;
    }
    return true;
  }

 private:
  struct Open {
    std::string name;  // as DocumentProblem names fields: "x", "", "list[]"
    bool array;
    std::set<std::string> keys;
    std::string lastKey;
  };

  void Key(const std::string& key) {
    Open& object = open_.back();
    if (!object.keys.insert(key).second) throw DocumentProblem{FieldName(object.name, key), "given twice"};
    object.lastKey = key;
  }

  // The name of the value that starts now: the field it is under, or its array's name.
  std::string ValueName() const {
    if (open_.empty()) return "";
    const Open& around = open_.back();
    return around.array ? around.name + "[]" : FieldName(around.name, around.lastKey);
  }

  std::vector<Open> open_;
};

}  // namespace

std::string SettingsDocument(const std::string& serial, const ParameterBlock& block) {
  return WordsDocument(serial, block).dump(2);
}

std::string InfoDocument(const std::string& serial, const ParameterBlock& block,
                         const std::optional<Json>& desktop) {
  Json document = WordsDocument(serial, block);
  document["readable"] =
      Readable({block.touchMode, block.rightClickCode, block.swapXY, block.xMirror, block.yMirror});
  if (desktop) document["desktop"] = *desktop;
  return document.dump(2);
}

namespace {

// Whatever the library throws, a number beyond a double as much as a syntax error, is a document
// that cannot be used; none of it may end the program.
template <typename Setting, typename Read>
std::variant<Setting, DocumentProblem> ReadDocument(std::string_view text, Read read) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return DocumentProblem{"", "empty"};
  try {
    return read(Json::parse(text, UniqueKeys()));
  } catch (const Json::parse_error& error) {
    return DocumentProblem{"", "not JSON: " + LibraryWords(error)};
  } catch (const Json::exception& error) {
    return DocumentProblem{"", "cannot be read as JSON: " + LibraryWords(error)};
  } catch (const DocumentProblem& problem) {
    return problem;
  }
}

}  // namespace

std::variant<ControllerSetting, DocumentProblem> ReadSettingsDocument(std::string_view text) {
  return ReadDocument<ControllerSetting>(
      text, [](const Json& document) { return Whole(ReadSetting(document, Presence::Required)); });
}

std::variant<DesiredSetting, DocumentProblem> ReadDesiredSettingsDocument(std::string_view text) {
  return ReadDocument<DesiredSetting>(
      text, [](const Json& document) { return ReadSetting(document, Presence::Optional); });
}
