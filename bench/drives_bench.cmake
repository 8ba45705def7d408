# One poll of the guardian's drive watch (21 drive types) on a machine with many mounts.
add_executable(drives_bench ${CMAKE_CURRENT_LIST_DIR}/drives_bench.cpp)
target_link_libraries(drives_bench PRIVATE qv_system benchmark::benchmark)
set_target_properties(drives_bench PROPERTIES AUTOMOC OFF AUTORCC OFF)
