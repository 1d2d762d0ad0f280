# Compared with SDL2_image's PCX decoder on the same bytes, on the demo pictures the build
# makes; skipped where SDL2_image is not installed.
pkg_check_modules(SDL2_IMAGE QUIET IMPORTED_TARGET SDL2_image)
if(SDL2_IMAGE_FOUND AND TARGET demo_pictures)
  set(bench_extra_libs PkgConfig::SDL2_IMAGE)
  # The target is made after this file is read: its settings wait for the end of the folder.
  cmake_language(DEFER CALL target_compile_definitions picture_loader_bench PRIVATE
                 KIOSK_DEMO_DIR="${CMAKE_BINARY_DIR}/demo")
  cmake_language(DEFER CALL add_dependencies picture_loader_bench demo_pictures)
else()
  set(bench_skip ON)
endif()
