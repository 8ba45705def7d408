# The language tables: the dispatcher, the step data of the three windows and
# the message texts.
add_library(qv_idioma STATIC
    ${CMAKE_CURRENT_LIST_DIR}/idioma.cpp
    ${CMAKE_CURRENT_LIST_DIR}/idioma_frmindex.cpp
    ${CMAKE_CURRENT_LIST_DIR}/idioma_frmscan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/idioma_frmpanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/idioma_mensajes.cpp)
target_link_libraries(qv_idioma PUBLIC qv_detection qv_desktop Qt6::Widgets)
