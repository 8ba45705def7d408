# The language tables on real widgets.
if(TARGET qv_idioma)
    quorvex_add_test(scanner_idioma_test QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/idioma_test.cpp LIBS qv_idioma)
endif()
