# The update signatures: libsodium, and the maker's public key built into the
# programs from a key file (hexadecimal or base64 text of its 32 bytes).
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::SODIUM)
    pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET GLOBAL libsodium)
endif()

set(QUORVEX_UPDATE_PUBLIC_KEY "${CMAKE_SOURCE_DIR}/assets/keys/update_public_key.txt"
    CACHE FILEPATH "The public key file that the scanner checks downloaded program files against")
if(NOT EXISTS "${QUORVEX_UPDATE_PUBLIC_KEY}")
    message(FATAL_ERROR "QUORVEX_UPDATE_PUBLIC_KEY: no key file at ${QUORVEX_UPDATE_PUBLIC_KEY}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${QUORVEX_UPDATE_PUBLIC_KEY}")
file(READ "${QUORVEX_UPDATE_PUBLIC_KEY}" QUORVEX_UPDATE_PUBLIC_KEY_TEXT)
string(STRIP "${QUORVEX_UPDATE_PUBLIC_KEY_TEXT}" QUORVEX_UPDATE_PUBLIC_KEY_TEXT)
if(NOT QUORVEX_UPDATE_PUBLIC_KEY_TEXT MATCHES "^([0-9A-Fa-f]+|[A-Za-z0-9+/]+=*)$")
    message(FATAL_ERROR "QUORVEX_UPDATE_PUBLIC_KEY: ${QUORVEX_UPDATE_PUBLIC_KEY} holds no key text")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/firma_actualizacion_clave.h.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/firma_actualizacion_clave.h @ONLY)

target_include_directories(qv_components PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(qv_components PUBLIC PkgConfig::SODIUM)
