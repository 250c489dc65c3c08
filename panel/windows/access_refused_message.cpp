#include "panel/access_refused_message.h"

#include <QtGlobal>

// Windows lets every user open a HID interface that is shared; it refuses one that another program
// holds open for itself.
const char ACCESS_REFUSED_MESSAGE[] = QT_TRANSLATE_NOOP(
    "Message",
    "A touch-screen controller is attached, but this user may not open it.\n\n"
    "Another program may be holding it open for itself: close that program, then unplug the "
    "controller and plug it in again.");
