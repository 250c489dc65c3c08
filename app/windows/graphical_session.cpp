#include "app/graphical_session.h"

bool DisplayToTry() { return true; }

// Nothing held: Windows' platform plugin fails to start only when it is missing from beside the
// program, and Qt's own text, which says to reinstall, is then the right one.
PlatformStartGuard::PlatformStartGuard() = default;

PlatformStartGuard::~PlatformStartGuard() = default;
