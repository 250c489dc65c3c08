#include "panel/access_refused_message.h"

#include <QtGlobal>

// The commands are the README's, under "Real controller".
const char ACCESS_REFUSED_MESSAGE[] = QT_TRANSLATE_NOOP(
    "Message",
    "A touch-screen controller is attached, but this user may not open it.\n\n"
    "Install the udev rule that comes with Tactora (res/70-tactora.rules), then unplug the "
    "controller and plug it in again:\n\n"
    "sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/\n"
    "sudo udevadm control --reload-rules && sudo udevadm trigger --subsystem-match=hidraw --action=change\n\n"
    "A user who is not logged in at this machine's own screen must also be in the plugdev group.");
