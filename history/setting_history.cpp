/*
 * Stores the settings that changes replace as one JSON document per controller, and refuses to
 * read back a document it could not have written. Keep and DropNewest load the full list through
 * Read, alter it in memory and pass it to Write, which replaces the file; nothing is cached
 * between calls, so the object holds just a folder and a clock. The parsing helpers throw
 * NotAHistory, and Read turns it into a message. This read, change and write takes no lock of its
 * own, so the caller has to keep other programs out meanwhile.
 */
#include "history/setting_history.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "files/bounded_read.h"
#include "files/private_folder.h"
#include "files/replace_file.h"
#include "i18n/translatable.h"

// What the history says when it cannot be kept or read; %1 is a file or folder, %2 why, in the
// system's words or the parser's.
const char* const NO_HISTORY_FOLDER = TACTORA_TRANSLATE_NOOP(
    "Message",
    "there is no folder to keep it in: neither XDG_STATE_HOME nor HOME is set to an absolute path");
//: %1 is a folder, %2 the system's reason, in English.
const char* const CANNOT_MAKE_FOLDER = TACTORA_TRANSLATE_NOOP("Message", "cannot make the folder %1: %2");
//: %1 is a file, %2 the system's reason, in English.
const char* const CANNOT_READ_HISTORY = TACTORA_TRANSLATE_NOOP("Message", "cannot read the history %1: %2");
//: %1 is a file, %2 what is wrong with it, in English.
const char* const NOT_A_HISTORY = TACTORA_TRANSLATE_NOOP(
    "Message",
    "the history %1 is not one Tactora wrote: %2; move it away, and the next change starts a new one");
//: %1 is a file, %2 the system's reason, in English.
const char* const CANNOT_WRITE_HISTORY = TACTORA_TRANSLATE_NOOP("Message", "cannot write the history %1: %2");
// Only texts with places to fill are listed. The header declares the same size, so another format
// means changing both.
const char* const HISTORY_MESSAGE_FORMATS[4] = {CANNOT_MAKE_FOLDER, CANNOT_READ_HISTORY, NOT_A_HISTORY,
                                                CANNOT_WRITE_HISTORY};

namespace {

using Json = nlohmann::ordered_json;

// Compared exactly on reading: with another value here, files already written are refused, and
// Keep then refuses to add to them.
constexpr char HISTORY_FORMAT[] = "tactora-history/1";
constexpr char FOLDER_NAME[] = "tactora";

// Why a file is not a history, thrown while reading it.
struct NotAHistory {
  // Fills %2 of NOT_A_HISTORY, so it is worded as part of a sentence, without a capital or full
  // stop.
  std::string why;
};

// In UTC from the calendar's own arithmetic, which needs no thread-safe gmtime of the platform's.
std::string TimeText(std::chrono::system_clock::time_point at) {
  using namespace std::chrono;
  // Rounding down, not towards zero, keeps the time of day from 0 up to 24 hours even before 1970.
  // At 90061.7 seconds after the epoch, second is 90061 and day is 1, which leaves 3661 seconds:
  // "1970-01-02T01:01:01Z".
  const auto second = floor<seconds>(at);
  const auto day = floor<days>(second);
  const year_month_day date{day};
  const hh_mm_ss time{second - day};
  char text[64];  // room for any value of each field, as the compiler counts it
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

// Letters, digits and "-" stand as they are; every other byte as "_" and two hex digits, so that no
// serial number can name a path outside the folder, and two serials never share a file.
std::string FileNameOf(const std::string& serial) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string name = "controller-";
  // Unsigned, because isalnum is undefined for negative values and the shift below must give an
  // index from 0 to 15.
  for (const unsigned char c : serial) {
    if (std::isalnum(c) != 0 || c == '-') {
      name += static_cast<char>(c);
    } else {
      // "_" is itself escaped, as "_5F", so an escape cannot be mistaken for plain text. "A1/b"
      // gives "controller-A1_2Fb.json", and an empty serial "controller-.json".
      name += '_';
      name += HEX[c >> 4];
      name += HEX[c & 0xF];
    }
  }
  return name + ".json";
}

Json AxisWords(std::uint16_t scale, std::uint16_t offset, std::uint16_t mirror) {
  // nlohmann's rule for braces makes an object, not a list of lists, when each element is a pair
  // that starts with a string.
  return {{"scale", scale}, {"offset", offset}, {"mirror", mirror}};
}

// The keys here and in EntryOf must stay the same, or a history just written would be refused at
// the next read.
Json EntryDocument(const KeptSetting& kept) {
  const ParameterBlock& b = kept.block;
  return {{"time", kept.time},
          {"serial", kept.serial},
          {"touch_mode", b.touchMode},
          {"right_click_code", b.rightClickCode},
          {"swap_xy", b.swapXY},
          {"x", AxisWords(b.xScale, b.xOffset, b.xMirror)},
          {"y", AxisWords(b.yScale, b.yOffset, b.yMirror)}};
}

// The result refers into `object`, so the document must outlive it. `where` is the place as the
// message names it, such as "kept setting 2's x".
const Json& Member(const Json& object, const char* key, const std::string& where) {
  if (!object.is_object()) throw NotAHistory{where + " is not an object"};
  const auto found = object.find(key);
  if (found == object.end()) throw NotAHistory{where + " has no \"" + key + "\""};
  return *found;
}

template <typename T>
T Word(const Json& object, const char* key, const std::string& where) {
  const Json& value = Member(object, key, where);
  // The range is checked in 64 bits before narrowing; otherwise 65537 would quietly become 1 in a
  // 16-bit word. Negative numbers and fractions fail the first test.
  if (!value.is_number_unsigned() || value.get<std::uint64_t>() > std::numeric_limits<T>::max())
    throw NotAHistory{where + "'s \"" + key + "\" is not a whole number from 0 to " +
                      std::to_string(std::numeric_limits<T>::max())};
  return value.get<T>();
}

std::string Text(const Json& object, const char* key, const std::string& where) {
  const Json& value = Member(object, key, where);
  if (!value.is_string()) throw NotAHistory{where + "'s \"" + key + "\" is not text"};
  return value.get<std::string>();
}

// The first member that is missing or wrong throws, so a partly filled setting is never returned.
// Members it does not know are ignored, and are gone after the next write.
KeptSetting EntryOf(const Json& entry, const std::string& where) {
  KeptSetting kept{Text(entry, "time", where), Text(entry, "serial", where), {}};
  ParameterBlock& b = kept.block;
  b.touchMode = Word<std::uint16_t>(entry, "touch_mode", where);
  b.rightClickCode = Word<std::uint8_t>(entry, "right_click_code", where);
  b.swapXY = Word<std::uint16_t>(entry, "swap_xy", where);
  const std::string xWhere = where + "'s x", yWhere = where + "'s y";
  const Json& x = Member(entry, "x", where);
  const Json& y = Member(entry, "y", where);
  b.xScale = Word<std::uint16_t>(x, "scale", xWhere);
  b.xOffset = Word<std::uint16_t>(x, "offset", xWhere);
  b.xMirror = Word<std::uint16_t>(x, "mirror", xWhere);
  b.yScale = Word<std::uint16_t>(y, "scale", yWhere);
  b.yOffset = Word<std::uint16_t>(y, "offset", yWhere);
  b.yMirror = Word<std::uint16_t>(y, "mirror", yWhere);
  return kept;
}

std::vector<KeptSetting> HistoryOf(const std::string& text, const std::string& serial) {
  // With exceptions turned off, a syntax error gives a discarded value, which the next line tests.
  const Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) throw NotAHistory{"it is not JSON"};
  // The key must be known to exist first: [] on a const object is undefined for a missing one.
  if (!document.is_object() || !document.contains("format") || document["format"] != HISTORY_FORMAT)
    throw NotAHistory{std::string("its format is not \"") + HISTORY_FORMAT + "\""};
  const std::string owner = Text(document, "serial", "the history");
  // Catches a file copied or renamed from another controller's.
  if (owner != serial)
    throw NotAHistory{"it is the history of the controller with serial number \"" + owner + "\", not \"" +
                      serial + "\""};
  const Json& entries = Member(document, "kept", "the history");
  if (!entries.is_array()) throw NotAHistory{"its \"kept\" is not a list"};
  std::vector<KeptSetting> kept;
  // One bad entry refuses the whole file. Entries are numbered from 1 in messages.
  for (const Json& entry : entries)
    kept.push_back(EntryOf(entry, "kept setting " + std::to_string(kept.size() + 1)));
  return kept;
}

std::string NoFolder() { return NO_HISTORY_FOLDER; }

// The base directory rules want a missing state folder made so that only the user may look in.
std::optional<std::string> MakeFolder(const std::filesystem::path& folder) {
  if (const std::error_code error = MakePrivateFolder(folder))
    return FillText(CANNOT_MAKE_FOLDER, {folder.string(), error.message()});
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> UserHistoryFolder(const EnvironmentVariable& variable) {
  const std::optional<std::string> state = variable("XDG_STATE_HOME");
  // A relative value counts as unset and falls through to HOME.
  if (state && std::filesystem::path(*state).is_absolute())
    return std::filesystem::path(*state) / FOLDER_NAME;
  const std::optional<std::string> home = variable("HOME");
  if (home && std::filesystem::path(*home).is_absolute())
    return std::filesystem::path(*home) / ".local" / "state" / FOLDER_NAME;
  return std::nullopt;
}

SettingHistory::SettingHistory(std::optional<std::filesystem::path> folder, Now now)
    : folder_(std::move(folder)), now_(std::move(now)) {}

std::optional<std::filesystem::path> SettingHistory::FileOf(const std::string& serial) const {
  if (!folder_) return std::nullopt;
  return *folder_ / FileNameOf(serial);
}

std::variant<std::vector<KeptSetting>, std::string> SettingHistory::Read(const std::string& serial) const {
  const std::optional<std::filesystem::path> file = FileOf(serial);
  if (!file) return std::vector<KeptSetting>{};
  std::variant<std::string, ReadProblem> text = ReadRegularFile(*file);
  if (const ReadProblem* problem = std::get_if<ReadProblem>(&text)) {
    // Not there, or a folder on its way is a file: nothing was kept, and a Keep says why it cannot.
    const bool absent = problem->error == ENOENT || problem->error == ENOTDIR;
    // Other failures, such as a refused permission, are reported: taken as an empty list, they
    // would let Keep replace a file that may still hold settings.
    if (problem->kind == ReadProblem::Kind::CannotOpen && absent) return std::vector<KeptSetting>{};
    return FillText(CANNOT_READ_HISTORY, {file->string(), Described(*problem)});
  }
  try {
    return HistoryOf(std::get<std::string>(text), serial);
  } catch (const NotAHistory& problem) {
    return FillText(NOT_A_HISTORY, {file->string(), problem.why});
  }
}

std::optional<std::string> SettingHistory::Keep(const std::string& serial,
                                                const ParameterBlock& block) const {
  // Asked before reading, since Read answers an empty list when there is no folder.
  if (!folder_) return NoFolder();
  std::variant<std::vector<KeptSetting>, std::string> read = Read(serial);
  if (const std::string* problem = std::get_if<std::string>(&read)) return *problem;
  std::vector<KeptSetting>& kept = std::get<std::vector<KeptSetting>>(read);
  // Only the newest is compared, so A, B, A is kept as three entries. A skipped block counts as
  // success and leaves the file untouched.
  if (!kept.empty() && kept.back().block == block) return std::nullopt;
  kept.push_back({TimeText(now_()), serial, block});
  // The oldest go first: of 11 entries one is erased. The size test is needed because with fewer
  // than ten the end of the range would lie before the list's start.
  if (kept.size() > KEPT_PER_CONTROLLER) kept.erase(kept.begin(), kept.end() - KEPT_PER_CONTROLLER);
  return Write(serial, kept);
}

std::optional<std::string> SettingHistory::DropNewest(const std::string& serial, std::size_t count) const {
  if (!folder_) return NoFolder();
  std::variant<std::vector<KeptSetting>, std::string> read = Read(serial);
  if (const std::string* problem = std::get_if<std::string>(&read)) return *problem;
  std::vector<KeptSetting>& kept = std::get<std::vector<KeptSetting>>(read);
  // The minimum stops the unsigned subtraction from wrapping: dropping 5 of 3 leaves 0. Shrinking
  // cuts from the back, where the newest are.
  kept.resize(kept.size() - std::min(count, kept.size()));
  return Write(serial, kept);
}

// Needs a folder: it is dereferenced unchecked here, and FileOf gives a path exactly when there is
// one. Both callers return earlier without it.
std::optional<std::string> SettingHistory::Write(const std::string& serial,
                                                 const std::vector<KeptSetting>& kept) const {
  // Made at the first write rather than at construction, so merely reading a history leaves no
  // folder behind.
  if (const std::optional<std::string> problem = MakeFolder(*folder_)) return problem;
  Json entries = Json::array();
  for (const KeptSetting& setting : kept) entries.push_back(EntryDocument(setting));
  const Json document = {{"format", HISTORY_FORMAT}, {"serial", serial}, {"kept", entries}};
  const std::filesystem::path file = *FileOf(serial);
  if (const std::error_code error = ReplaceFile(file, document.dump(2) + "\n"))
    return FillText(CANNOT_WRITE_HISTORY, {file.string(), error.message()});
  return std::nullopt;
}
