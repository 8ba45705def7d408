# The busy bar: its own small target, so that its tests need nothing else of
# the scan engine.
add_library(qv_busybar STATIC ${CMAKE_CURRENT_LIST_DIR}/vista_progress_scan.cpp)
target_include_directories(qv_busybar PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(qv_busybar PUBLIC qv_desktop Qt6::Widgets)
