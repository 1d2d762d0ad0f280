# The kiosk program on the SDL2 host.
# It looks at its pictures at start as kiosk-tour --check does.
add_executable(kiosk kiosk_main.cpp operator_log.cpp picture_folder.cpp tour_check.cpp
                     booth_texts.cpp contrast.cpp)
target_link_libraries(kiosk PRIVATE kiosk_presentation kiosk_sdl kiosk_guide_texts)
install(TARGETS kiosk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
