# Windows programs from Debian's mingw-w64 (package g++-mingw-w64-x86-64-posix): the posix thread
# model, as std::thread and std::mutex need it; a static C and C++ runtime, so that an .exe runs
# with nothing beside it. Tests run through wine64 (package wine64), which Debian keeps out of PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TACTORA_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TACTORA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TACTORA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TACTORA_MINGW}-windres)

# Headers and libraries only from the Windows sysroot, and from a Qt built for mingw-w64 where one is
# given (-DTACTORA_WINDOWS_QT=<its prefix>, for the panel): the build machine's would not link.
set(TACTORA_WINDOWS_QT "" CACHE PATH "The prefix of a Qt 6 built for mingw-w64, for the panel")
set(CMAKE_FIND_ROOT_PATH /usr/${TACTORA_MINGW} ${TACTORA_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(TACTORA_WINE64 wine64 PATHS /usr/lib/wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TACTORA_WINE64})
