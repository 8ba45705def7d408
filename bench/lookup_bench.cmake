# Signature lookups on a table of the full size.
add_executable(lookup_bench ${CMAKE_CURRENT_LIST_DIR}/lookup_bench.cpp)
target_link_libraries(lookup_bench PRIVATE qv_detection benchmark::benchmark)
set_target_properties(lookup_bench PROPERTIES AUTOMOC OFF AUTORCC OFF)
