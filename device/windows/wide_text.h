// Windows' UTF-16 text and our UTF-8: paths and serial numbers cross here. Invalid sequences become
// U+FFFD, so the result is always valid text.
#pragma once

#include <string>

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
