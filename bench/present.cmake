# Presents through the SDL host's display under Xvfb, so only where the SDL host is built.
if(TARGET kiosk_sdl)
  set(bench_extra_libs kiosk_sdl)
else()
  set(bench_skip ON)
endif()
