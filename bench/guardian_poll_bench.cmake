# One poll of the guardian's drive watch: 21 drive-type queries.
add_executable(guardian_poll_bench ${CMAKE_CURRENT_LIST_DIR}/guardian_poll_bench.cpp)
target_link_libraries(guardian_poll_bench PRIVATE qv_guardian qv_qt_bench_main)
