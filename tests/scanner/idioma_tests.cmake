# The language tables on real widgets, and on the real scan window and alert
# panel.
if(TARGET qv_idioma)
    quorvex_add_test(scanner_idioma_test QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/idioma_test.cpp LIBS qv_idioma)
    if(TARGET qv_scan)
        quorvex_add_test(scanner_idioma_ventanas_test QT
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/idioma_ventanas_test.cpp
            LIBS qv_idioma qv_scan)
    endif()
endif()
