// The language the windows speak, chosen once at start.
#pragma once

#include <QString>
#include <functional>

// Installs the catalogue for `asked` ("--lang"), or for the system's language when it is empty,
// and returns the language the windows now speak, empty for English. A language whose captions the
// fonts here cannot show (Chinese, Japanese or Korean without a CJK font) would fill the panel with
// empty boxes: it is taken out again, the windows speak English, and `tell` hears why, once.
QString SpeakLanguage(const QString& asked, const std::function<void(const QString&)>& tell);
