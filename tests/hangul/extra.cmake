include(${CMAKE_CURRENT_SOURCE_DIR}/hangul/johab_compile_errors/checks.cmake)
