// The application's name: the executable's file name without its extension. Every message box
// carries it as its caption.
#pragma once

#include <QString>

// "Tactora" for ".../Tactora", "Tactora.exe" or "Tactora.bin"; only the last extension goes.
QString ApplicationNameFromPath(const QString& executablePath);

// The running executable's name. Links resolve to the file they point at, so a `tactora` link to
// `Tactora` still gives "Tactora".
QString ApplicationName();
