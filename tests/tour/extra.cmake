# The tour tests run the built kiosk-tour, on the demo pictures when the build makes them.
add_dependencies(tour_tests kiosk-tour)
if(TARGET demo_pictures)
  add_dependencies(tour_tests demo_pictures)
endif()
