# The build's own check, run by CTest:
#   cmake -DSOURCE_DIR=<root> -P check_layers.cmake
# 1. Every #include of the code is written from the project root and names a
#    folder its own folder may use: arrows point down the table of layers and
#    never up; a seam for tests is included by no program but the layer it
#    steps into.
# 2. Every source file is named in a CMakeLists.txt or .cmake file of its folder
#    or a folder above it, so none can drop out of the build unnoticed.
# It stops with the list of what breaks either rule.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# Each folder and the folders below it may use. A folder always uses itself.
set(layers
    platform/system platform/desktop detection components scan scanner device_scan guardian
    setup/menu setup/usb_wizard apps tools tests bench)
set(platform platform/system platform/desktop)
set(programs ${platform} detection components scan scanner device_scan guardian setup/menu
             setup/usb_wizard)
set(uses_platform/system "")
set(uses_platform/desktop platform/system)
set(uses_detection platform/system)
set(uses_components ${platform})
set(uses_scan ${platform} detection components)
set(uses_scanner ${platform} detection scan components)
set(uses_device_scan ${platform} detection scan scanner components)
set(uses_guardian ${platform} components)
set(uses_setup/menu ${platform} components)
set(uses_setup/usb_wizard ${platform} components)
set(uses_apps ${programs})
set(uses_tools ${programs})
set(uses_tests ${layers})
set(uses_bench ${layers})
# Seams that let a test step into the work of a layer: only that layer itself
# and the tests may include them, never a program.
set(test_seams platform/system/link_walk_hook.h scan/remedy_step_hook.h)
# Fixtures of this check's own tests break the rules on purpose.
set(excluded "tests/layering/fixtures/")

# The layer a path from the root lies in, or "" when it lies in none. No layer's
# folder lies inside another's, so the first that holds the path is its layer.
function(layer_of path out)
    foreach(layer IN LISTS layers)
        if(path STREQUAL layer OR path MATCHES "^${layer}/")
            set(${out} "${layer}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

set(faults "")
set(globs "")
foreach(layer IN LISTS layers)
    list(APPEND globs "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp" "${SOURCE_DIR}/${layer}/*.h.in")
endforeach()
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" ${globs})
list(REMOVE_DUPLICATES files)
list(SORT files)

foreach(file IN LISTS files)
    if(file MATCHES "^${excluded}")
        continue()
    endif()
    layer_of("${file}" layer)
    get_filename_component(folder "${file}" DIRECTORY)

    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
        if(NOT included MATCHES "/")
            # A header made at build time sits in no source folder; one beside
            # the file must be written from the root like every other.
            if(EXISTS "${SOURCE_DIR}/${folder}/${included}")
                list(APPEND faults "${file}: \"${included}\" is not written from the project root")
            endif()
            continue()
        endif()
        layer_of("${included}" target)
        if(target STREQUAL "" OR NOT EXISTS "${SOURCE_DIR}/${included}")
            list(APPEND faults "${file}: \"${included}\" names no file from the project root")
        elseif(NOT target STREQUAL layer AND NOT target IN_LIST uses_${layer})
            list(APPEND faults "${file}: ${layer}/ may not use ${target}/ (\"${included}\")")
        elseif(included IN_LIST test_seams AND NOT layer STREQUAL target AND NOT layer STREQUAL "tests")
            list(APPEND faults "${file}: \"${included}\" is for tests alone")
        endif()
    endforeach()

    if(file MATCHES "\\.cpp$")
        # Named by its path from the folder of a build file at or above it.
        set(listed FALSE)
        set(dir "${folder}")
        while(NOT listed)
            file(GLOB build_files "${SOURCE_DIR}/${dir}/CMakeLists.txt" "${SOURCE_DIR}/${dir}/*.cmake")
            if(dir STREQUAL "")
                set(relative "${file}")
            else()
                string(LENGTH "${dir}/" skip)
                string(SUBSTRING "${file}" ${skip} -1 relative)
            endif()
            string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${relative}")
            foreach(build_file IN LISTS build_files)
                file(READ "${build_file}" text)
                if(text MATCHES "(^|[ \t\r\n(/\"])${pattern}([ \t\r\n)\"]|$)")
                    set(listed TRUE)
                endif()
            endforeach()
            if(dir STREQUAL "")
                break()
            endif()
            get_filename_component(dir "${dir}" DIRECTORY)
        endwhile()
        if(NOT listed)
            list(APPEND faults "${file}: named in no CMakeLists.txt, so it is built into nothing")
        endif()
    endif()
endforeach()

if(faults)
    list(LENGTH faults count)
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "${count} layering or build fault(s):\n  ${report}")
endif()
list(LENGTH files count)
message(STATUS "${count} files: every include points down the layers, every source is built")
