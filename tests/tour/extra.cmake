# The tour tests run the built kiosk-tour, on the demo pictures when the build makes them.
add_dependencies(tour_tests kiosk-tour kiosk-text)
if(TARGET demo_pictures)
  add_dependencies(tour_tests demo_pictures)
endif()
# The install test installs the build it belongs to, the kiosk program with it.
target_compile_definitions(tour_tests PRIVATE KIOSK_CMAKE_COMMAND="${CMAKE_COMMAND}")
if(TARGET kiosk)
  add_dependencies(tour_tests kiosk)
endif()
# The random keys' table is checked against the key names directly.
target_sources(tour_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/app/tour_random_keys.cpp)
# The contrast ratio the check reports.
target_sources(tour_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/app/contrast.cpp)
# The command line, parsed directly.
target_sources(tour_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/app/tour_options.cpp)
