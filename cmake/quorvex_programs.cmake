# The system's programs and the two folders they are laid out in.
#
# A program folder holds exactly what it holds when installed, in a folder of
# its own under the build tree that no source folder shares, so the demo
# scripts, the tests and a user find the same layout in the build and under an
# install prefix. Installed, each folder is a component of its own.
include(GNUInstallDirs)

# The install folder, as it ships to users: the install menu quorvexinstall.exe,
# the USB wizard quorvexusb.exe, the scanner quorvex.exe it copies and the seven
# security icons seguridad1.dll .. seguridad7.dll.
set(QUORVEX_INSTALL_DIR ${CMAKE_BINARY_DIR}/out/install_folder CACHE INTERNAL "The build's install folder")
set(QUORVEX_INSTALL_FOLDER_DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quorvex/install_folder
    CACHE STRING "Where the install folder goes under the install prefix")
# The guardian's folder on a PC: the guardian qvguardrt.exe and the device-scan
# build qvguard.exe it starts, side by side.
set(QUORVEX_GUARDIAN_DIR ${CMAKE_BINARY_DIR}/out/guardian CACHE INTERNAL "The build's guardian folder")
set(QUORVEX_GUARDIAN_FOLDER_DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quorvex/guardian
    CACHE STRING "Where the guardian's folder goes under the install prefix")

set(quorvex_folder_install_folder_dir ${QUORVEX_INSTALL_DIR})
set(quorvex_folder_install_folder_destination ${QUORVEX_INSTALL_FOLDER_DESTINATION})
set(quorvex_folder_guardian_dir ${QUORVEX_GUARDIAN_DIR})
set(quorvex_folder_guardian_destination ${QUORVEX_GUARDIAN_FOLDER_DESTINATION})

# The build's place and the install destination of a program folder.
function(quorvex_program_folder folder out_dir out_destination)
    if(NOT DEFINED quorvex_folder_${folder}_dir)
        message(FATAL_ERROR "No program folder named ${folder}: install_folder or guardian")
    endif()
    set(${out_dir} ${quorvex_folder_${folder}_dir} PARENT_SCOPE)
    set(${out_destination} ${quorvex_folder_${folder}_destination} PARENT_SCOPE)
endfunction()

# quorvex_add_program(name [FOLDER install_folder|guardian] SOURCES ... LIBS ...)
#   A program of the system, named as the others find it (name.exe). With a
#   FOLDER it is built into that program folder and installed with it.
function(quorvex_add_program name)
    cmake_parse_arguments(P "" "FOLDER" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${P_SOURCES})
    target_link_libraries(${name} PRIVATE ${P_LIBS})
    set_target_properties(${name} PROPERTIES SUFFIX ".exe")
    if(P_FOLDER)
        quorvex_program_folder(${P_FOLDER} dir destination)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
        install(TARGETS ${name} RUNTIME DESTINATION ${destination} COMPONENT ${P_FOLDER})
    endif()
endfunction()

# quorvex_add_folder_files(folder FILES ...): files the build makes for a
# program folder (made into the folder's place in the build), installed with it.
function(quorvex_add_folder_files folder)
    cmake_parse_arguments(F "" "" "FILES" ${ARGN})
    quorvex_program_folder(${folder} dir destination)
    install(FILES ${F_FILES} DESTINATION ${destination} COMPONENT ${folder})
endfunction()
