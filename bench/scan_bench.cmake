# A full scan of a generated tree against md5sum over the files it digests
# (scan_bench.sh runs both); scan_bench_tree generates the trees.
add_executable(scan_bench ${CMAKE_CURRENT_LIST_DIR}/scan_bench.cpp)
target_link_libraries(scan_bench PRIVATE qv_scan qv_desktop Qt6::Widgets)

add_executable(scan_bench_tree ${CMAKE_CURRENT_LIST_DIR}/scan_bench_tree.cpp)
set_target_properties(scan_bench_tree PROPERTIES AUTOMOC OFF AUTORCC OFF)

add_executable(deep_tree ${CMAKE_CURRENT_LIST_DIR}/deep_tree.cpp)
set_target_properties(deep_tree PROPERTIES AUTOMOC OFF AUTORCC OFF)
