# The SDL host's own parts, when it is built, and the programs and pictures the integration
# tests run on.
if(TARGET kiosk_sdl)
  file(GLOB sdl_unit_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/hosts/sdl/*.cpp)
  target_sources(hosts_tests PRIVATE ${sdl_unit_sources})
  pkg_check_modules(HOST_TEST_X11 REQUIRED IMPORTED_TARGET x11 xfixes)
  target_link_libraries(hosts_tests PRIVATE kiosk_sdl PkgConfig::HOST_TEST_X11)
  add_dependencies(hosts_tests kiosk)
endif()
add_dependencies(hosts_tests kiosk-tour)
if(TARGET demo_pictures)
  add_dependencies(hosts_tests demo_pictures)
endif()
