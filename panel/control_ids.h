// Identifiers of the panel's and the About box's templates, controls, strings and commands.
#pragma once

constexpr int IDD_ABOUTBOX = 100;
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDD_MAIN_PANEL = 102;
constexpr int IDR_MAINFRAME = 128;

constexpr int IDOK = 1;

constexpr int IDC_MIRROR_X = 1001;
constexpr int IDC_MIRROR_Y = 1002;
constexpr int IDC_SWAP_XY = 1003;
constexpr int IDC_CALIBRATION = 1004;
constexpr int IDC_RESET = 1005;
constexpr int IDC_RIGHT_CLICK = 1006;
constexpr int IDC_BUILD_TEXT = 1008;
constexpr int IDC_DELAY_SLIDER = 1012;
constexpr int IDC_DELAY_LABEL = 1013;
constexpr int IDC_FAST_LABEL = 1014;
constexpr int IDC_SLOW_LABEL = 1015;
constexpr int IDC_VERSION_TEXT = 1016;
constexpr int IDC_DEVICE_INFO = 1017;
constexpr int IDC_MODE_MOUSE = 1018;
constexpr int IDC_MODE_TOUCH = 1019;
constexpr int IDC_MODE_AUTO = 1020;

// Window-menu commands. The low four bits of a system command are the system's own, so commands
// are compared under SC_COMMAND_MASK.
constexpr unsigned IDM_ABOUTBOX = 0x0010;
constexpr unsigned SC_COMMAND_MASK = 0xFFF0;
constexpr unsigned SC_CLOSE = 0xF060;
