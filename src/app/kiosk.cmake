# The kiosk program on the SDL2 host.
add_executable(kiosk kiosk_main.cpp operator_log.cpp)
target_link_libraries(kiosk PRIVATE kiosk_presentation kiosk_sdl)
install(TARGETS kiosk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
