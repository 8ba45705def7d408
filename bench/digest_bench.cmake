# The file digest against OpenSSL's MD5, which serves as the yardstick only.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
add_executable(digest_bench ${CMAKE_CURRENT_LIST_DIR}/digest_bench.cpp)
target_link_libraries(digest_bench PRIVATE qv_detection qv_system benchmark::benchmark OpenSSL::Crypto)
set_target_properties(digest_bench PROPERTIES AUTOMOC OFF AUTORCC OFF)
