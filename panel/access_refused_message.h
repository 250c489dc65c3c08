// What the panel says, once, when a controller is attached but this user may not open it. The
// remedy is the platform's: its text is in panel/linux/ or panel/windows/.
#pragma once

extern const char ACCESS_REFUSED_MESSAGE[];
