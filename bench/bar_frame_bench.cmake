# One animation frame of the progress bar and of the busy bar.
add_executable(bar_frame_bench ${CMAKE_CURRENT_LIST_DIR}/bar_frame_bench.cpp)
target_link_libraries(bar_frame_bench PRIVATE qv_components qv_busybar qv_qt_bench_main)
