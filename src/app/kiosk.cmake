# The SDL2 host and the kiosk program on it.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xcb xcb-shm)
pkg_check_modules(WAYLAND REQUIRED IMPORTED_TARGET wayland-client)

file(GLOB sdl_host_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/host/sdl/*.cpp)
add_library(kiosk_sdl STATIC ${sdl_host_sources})
target_link_libraries(kiosk_sdl PUBLIC kiosk_headless PkgConfig::SDL2 PRIVATE PkgConfig::X11
  PkgConfig::WAYLAND)
# With libsystemd the kiosk tells systemd when it is ready and that it is alive.
pkg_check_modules(SYSTEMD QUIET IMPORTED_TARGET libsystemd)
if(SYSTEMD_FOUND)
  target_compile_definitions(kiosk_sdl PRIVATE KIOSK_HAVE_LIBSYSTEMD=1)
  target_link_libraries(kiosk_sdl PRIVATE PkgConfig::SYSTEMD)
endif()

add_executable(kiosk kiosk_main.cpp operator_log.cpp)
target_link_libraries(kiosk PRIVATE kiosk_presentation kiosk_sdl)
install(TARGETS kiosk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
