# Runs the built kiosk program, so only where the SDL host is built.
if(NOT TARGET kiosk_sdl)
  set(bench_skip ON)
endif()
