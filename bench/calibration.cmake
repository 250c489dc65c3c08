# The sampling worker's sustained report rate through the in-process simulated controller.
if(TARGET tactora_calibration_sim_panel)
  add_executable(calibration_bench ${CMAKE_CURRENT_LIST_DIR}/calibration_bench.cpp)
  target_link_libraries(calibration_bench PRIVATE tactora_calibration_sim_panel benchmark::benchmark_main)
endif()
