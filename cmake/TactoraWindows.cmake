# What the Windows build (cmake/windows-toolchain.cmake) takes from the build machine.

# nlohmann/json and CLI11 are header-only: their Debian packages serve any target. Their own CMake
# packages would add the build machine's /usr/include, whose C headers must never reach mingw, so
# only their folders are offered, through a folder of links in the build tree.
set(TACTORA_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${TACTORA_HOST_HEADERS})
foreach(folder nlohmann CLI)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} not found: scripts/deps.sh windows installs it")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${TACTORA_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                                                           ${TACTORA_HOST_HEADERS})

# GoogleTest built for the target from Debian's sources (package googletest), under the names that
# find_package(GTest) gives on Linux.
macro(tactora_add_windows_googletest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(library gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
endmacro()
