# Types on a private X server through XTest to the SDL host, so only where it is built and
# libXtst is there.
if(TARGET kiosk_sdl)
  pkg_check_modules(KEY_LATENCY_XTST IMPORTED_TARGET x11 xtst)
endif()
if(TARGET kiosk_sdl AND KEY_LATENCY_XTST_FOUND)
  set(bench_extra_libs kiosk_sdl PkgConfig::KEY_LATENCY_XTST)
else()
  set(bench_skip ON)
endif()
