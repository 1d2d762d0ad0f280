include(${CMAKE_CURRENT_SOURCE_DIR}/kiosk/hangul/johab_compile_errors/checks.cmake)
