# The SDL2 host and the kiosk program on it.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

file(GLOB sdl_host_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/host/sdl/*.cpp)
add_library(kiosk_sdl STATIC ${sdl_host_sources})
target_link_libraries(kiosk_sdl PUBLIC kiosk_headless PkgConfig::SDL2 PRIVATE PkgConfig::X11)

add_executable(kiosk kiosk_main.cpp)
target_link_libraries(kiosk PRIVATE kiosk_presentation kiosk_sdl)
install(TARGETS kiosk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
