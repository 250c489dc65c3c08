# The whole tactoractl process against its one transaction.
add_executable(cli_bench ${CMAKE_CURRENT_LIST_DIR}/cli_bench.cpp)
target_link_libraries(cli_bench PRIVATE benchmark::benchmark)
target_compile_definitions(cli_bench PRIVATE TACTORACTL_PATH="$<TARGET_FILE:tactoractl>")
add_dependencies(cli_bench tactoractl)
