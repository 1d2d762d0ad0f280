# The presentation's modules include one another without a cycle: no source includes a header
# whose source includes its own back, directly or through others.
add_test(NAME presentation_include_cycles
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/kiosk/presentation/include_cycles.py
                 ${PROJECT_SOURCE_DIR}/src/kiosk/presentation kiosk/presentation/)
