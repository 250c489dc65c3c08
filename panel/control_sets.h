// The panel's controls that each device decision switches, in the order it switches them.
#pragma once

#include "panel/control_ids.h"

constexpr int DEVICE_CONTROLS[] = {IDC_CALIBRATION, IDC_RESET,      IDC_RIGHT_CLICK,  IDC_DELAY_LABEL,
                                   IDC_FAST_LABEL,  IDC_SLOW_LABEL, IDC_DELAY_SLIDER, IDC_MIRROR_X,
                                   IDC_MIRROR_Y,    IDC_SWAP_XY,    IDC_MODE_MOUSE,   IDC_MODE_TOUCH,
                                   IDC_MODE_AUTO};
// What a controller whose serial number has fewer than two "-" does not offer.
constexpr int RESTRICTED_CONTROLS[] = {IDC_RIGHT_CLICK, IDC_DELAY_LABEL,  IDC_FAST_LABEL,
                                       IDC_SLOW_LABEL,  IDC_DELAY_SLIDER, IDC_SWAP_XY,
                                       IDC_MODE_MOUSE,  IDC_MODE_TOUCH,   IDC_MODE_AUTO};
constexpr int DELAY_CONTROLS[] = {IDC_DELAY_LABEL, IDC_FAST_LABEL, IDC_SLOW_LABEL, IDC_DELAY_SLIDER};
constexpr int TOUCH_MODE_RADIOS[] = {IDC_MODE_MOUSE, IDC_MODE_TOUCH, IDC_MODE_AUTO};
