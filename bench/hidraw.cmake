# The hidraw backend over a FUSE-served node: needs /dev/fuse and root, reports an error otherwise.
add_executable(hidraw_bench ${CMAKE_CURRENT_LIST_DIR}/hidraw_bench.cpp)
target_link_libraries(hidraw_bench PRIVATE tactora_hidraw tactora_virtual_hidraw benchmark::benchmark)
