# Writes a file's bytes as a C++ source that defines the function declared in HEADER, returning them:
#   cmake -DINPUT=file -DOUTPUT=source.cpp -DHEADER=path/from/root.h -DFUNCTION=ns::name -P embed_bytes.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable INPUT OUTPUT HEADER FUNCTION)
    if(NOT ${variable})
        message(FATAL_ERROR "embed_bytes: ${variable} is not set")
    endif()
endforeach()
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
if(hex_length EQUAL 0)
    message(FATAL_ERROR "embed_bytes: ${INPUT} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
string(REGEX MATCH "^(.*)::([^:]+)$" qualified "${FUNCTION}")
set(namespace "${CMAKE_MATCH_1}")
set(name "${CMAKE_MATCH_2}")
file(WRITE "${OUTPUT}.new" "// Made by the build from a file's bytes; not to be edited.
#include \"${HEADER}\"

namespace ${namespace} {
namespace {

const unsigned char kBytes[] = {
${bytes}
};

} // namespace

std::span<const std::byte> ${name}() {
    return std::as_bytes(std::span(kBytes));
}

} // namespace ${namespace}
")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
