/*
 * Parses by eating a string_view from the front: the helpers take the view by reference and remove
 * what they have read, so the next one starts where the last stopped. The two public parsers work
 * on their own copy of the view and call the helpers in the order of the expected text. Both
 * demand that only spaces are left at the end, so a text with a tail gives none and not a partial
 * value.
 */
#include "display/linux/gvariant_text.h"

namespace {

void SkipSpaces(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t'))
    text.remove_prefix(1);
}

// One quoted string at the start of `text`, as GVariant's text format writes it: in single quotes,
// or in double quotes when it holds a single quote, with backslash escapes.
std::optional<std::string> QuotedString(std::string_view& text) {
  if (text.empty() || (text.front() != '\'' && text.front() != '"')) return std::nullopt;
  const char quote = text.front();
  text.remove_prefix(1);
  std::string value;
  while (!text.empty() && text.front() != quote) {
    char c = text.front();
    text.remove_prefix(1);
    if (c == '\\') {
      if (text.empty()) return std::nullopt;
      // An escaped quote is added here and so never reaches the loop's test for the closing one.
      c = text.front() == 'n' ? '\n' : text.front() == 't' ? '\t' : text.front();
      text.remove_prefix(1);
    }
    value += c;
  }
  if (text.empty()) return std::nullopt;
  text.remove_prefix(1);
  return value;
}

// Spaces before `what` are skipped even when it then does not match.
bool Take(std::string_view& text, std::string_view what) {
  SkipSpaces(text);
  if (text.substr(0, what.size()) != what) return false;
  text.remove_prefix(what.size());
  return true;
}

}  // namespace

std::optional<std::vector<std::string>> ParseStringArray(std::string_view text) {
  SkipSpaces(text);
  // GVariant prints this type in front of an empty array, which has no element to show it.
  if (text.substr(0, 3) == "@as") text.remove_prefix(3);
  SkipSpaces(text);
  if (text.empty() || text.front() != '[') return std::nullopt;
  text.remove_prefix(1);
  std::vector<std::string> strings;
  SkipSpaces(text);
  // The empty array is handled apart because the loop needs a string after each comma: ['a',]
  // gives none.
  if (!text.empty() && text.front() == ']') {
    text.remove_prefix(1);
  } else {
    for (;;) {
      SkipSpaces(text);
      std::optional<std::string> value = QuotedString(text);
      if (!value) return std::nullopt;
      strings.push_back(std::move(*value));
      SkipSpaces(text);
      if (text.empty()) return std::nullopt;
      const char next = text.front();
      text.remove_prefix(1);
      if (next == ']') break;
      if (next != ',') return std::nullopt;
    }
  }
  SkipSpaces(text);
  if (!text.empty()) return std::nullopt;
  return strings;
}

std::optional<std::string> ParseBoxedString(std::string_view text) {
  if (!Take(text, "(") || !Take(text, "<")) return std::nullopt;
  SkipSpaces(text);
  std::optional<std::string> value = QuotedString(text);
  if (!value || !Take(text, ">") || !Take(text, ",") || !Take(text, ")")) return std::nullopt;
  SkipSpaces(text);
  if (!text.empty()) return std::nullopt;
  return value;
}
