// Texts that the layers without Qt give the windows to show. They stay English here, the source
// every catalogue translates; the window that shows one looks it up in `context` as it shows it.
// lupdate takes TACTORA_TRANSLATE_NOOP for QT_TRANSLATE_NOOP (the build tells it so), which is how
// these texts reach the catalogues without this header needing Qt.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#define TACTORA_TRANSLATE_NOOP(context, text) text

// `format` with %1, %2 ... replaced by `arguments` in order, as QString::arg fills a translated
// format: the English text and its translations are filled by the same rule.
inline std::string FillText(std::string_view format, std::initializer_list<std::string_view> arguments) {
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char next = i + 1 < format.size() ? format[i + 1] : '\0';
    const std::size_t index = static_cast<std::size_t>(next - '1');
    if (format[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
      text += *(arguments.begin() + index);
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}
