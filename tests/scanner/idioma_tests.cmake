# The language tables on real widgets, on the real scan window and alert panel,
# and on the program's own three windows.
if(TARGET qv_idioma)
    quorvex_add_test(scanner_idioma_test QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/idioma_test.cpp LIBS qv_idioma)
    if(TARGET qv_scan)
        quorvex_add_test(scanner_idioma_ventanas_test QT
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/idioma_ventanas_test.cpp
            LIBS qv_idioma qv_scan)
    endif()
    if(TARGET qv_scanner)
        quorvex_add_test(scanner_idioma_frmindex_test QT
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/idioma_frmindex_test.cpp
            LIBS qv_scanner qv_test_support)
    endif()
endif()
