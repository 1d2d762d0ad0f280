# The tour tests run the built kiosk-tour.
add_dependencies(tour_tests kiosk-tour)
