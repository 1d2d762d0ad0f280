# kiosk-picture's tests: inputs made by Pillow at build time; the converted files are decoded
# by our loader, Pillow and pcxtoppm (the picture tests' oracle script), and judged by
# kiosk-tour --check against ImageMagick's conversions.
set(authoring_inputs_dir ${CMAKE_CURRENT_BINARY_DIR}/authoring_inputs)
set(authoring_script ${CMAKE_CURRENT_SOURCE_DIR}/authoring/make_inputs.py)
add_custom_command(
  OUTPUT ${authoring_inputs_dir}/photo.jpg
  COMMAND /usr/bin/python3 ${authoring_script} ${authoring_inputs_dir}
  DEPENDS ${authoring_script}
  COMMENT "Making the picture converter's test inputs"
  VERBATIM)
add_custom_target(authoring_inputs DEPENDS ${authoring_inputs_dir}/photo.jpg)
add_dependencies(authoring_tests authoring_inputs kiosk-picture kiosk-tour)
target_sources(authoring_tests PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/kiosk/pictures/picture_fixture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/kiosk/pictures/oracle_files.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tour/tour_run.cpp)
target_compile_definitions(authoring_tests PRIVATE
  AUTHORING_INPUTS_DIR="${authoring_inputs_dir}"
  PICTURE_ORACLE_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/kiosk/pictures/make_oracle_corpus.py")
