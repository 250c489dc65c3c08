# The Windows test programs run through wine64, the toolchain's emulator, in one wine prefix of the
# build tree. Starting wine costs 2 to 4 s while no wine process runs, about 0.1 s while one does:
# so a fixture brings the prefix up and keeps one idle wine process resident for the whole run, and
# takes both down at the end.
set(TACTORA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(TACTORA_WINE_ENVIRONMENT
    "WINEPREFIX=${TACTORA_WINE_PREFIX}" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d"
    "DISPLAY=" "PATH=/usr/lib/wine:$ENV{PATH}")

add_executable(wine_resident ${CMAKE_CURRENT_LIST_DIR}/resident.cpp)

add_test(NAME WineSessionStarts COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine-session.sh start $<TARGET_FILE:wine_resident>)
add_test(NAME WineSessionEnds COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine-session.sh stop)
set_tests_properties(WineSessionStarts PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${TACTORA_WINE_ENVIRONMENT}"
                                                  TIMEOUT 120)
set_tests_properties(WineSessionEnds PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "${TACTORA_WINE_ENVIRONMENT}")

# tactora_add_wine_test(TARGET [PROPERTIES NAME VALUE ...]): the whole test program as one test.
# Each of its cases runs inside that one process, so a run starts wine once per program.
function(tactora_add_wine_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROPERTIES")
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT "${TACTORA_WINE_ENVIRONMENT}"
                                            ${arg_PROPERTIES})
endfunction()

# The end-to-end suite's watcher of device notifications (tests/wine/end_to_end.sh).
add_executable(hotplug_watch ${CMAKE_CURRENT_LIST_DIR}/hotplug_watch.cpp)
target_link_libraries(hotplug_watch PRIVATE tactora_hid_class)
