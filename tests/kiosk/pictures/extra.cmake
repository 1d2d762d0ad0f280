# The picture tests compare the loader with third-party decoders. Their files are made at
# build time: a corpus written by Debian's encoders (netpbm, ImageMagick, Pillow) with
# Pillow's and pcxtoppm's decodings, and Pillow's decodings of our demo pictures.
set(picture_python /usr/bin/python3)
set(picture_script ${CMAKE_CURRENT_SOURCE_DIR}/kiosk/pictures/make_oracle_corpus.py)
set(picture_corpus_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures_corpus)
set(picture_demo_oracle_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures_demo_oracle)
set(picture_demo_dir ${CMAKE_BINARY_DIR}/demo)

add_custom_command(
  OUTPUT ${picture_corpus_dir}/manifest.txt
  COMMAND ${picture_python} ${picture_script} ${picture_corpus_dir}
  DEPENDS ${picture_script}
  COMMENT "Making the third-party PCX corpus"
  VERBATIM)

set(picture_demo_files "")
foreach(name SEA.PCX Sea2.PCX S0000001.PCX S0000002.PCX S0000003.PCX S0000005.PCX S0000006.PCX
        Screen00.PCX Screen02.PCX Screen03.PCX Screen04.PCX Logo.PCX Girl.PCX)
  list(APPEND picture_demo_files ${picture_demo_dir}/${name})
endforeach()
add_custom_command(
  OUTPUT ${picture_demo_oracle_dir}/manifest.txt
  COMMAND ${picture_python} ${picture_script} --decode ${picture_demo_oracle_dir}
          ${picture_demo_files}
  DEPENDS ${picture_script} demo_pictures ${picture_demo_files}
  COMMENT "Decoding the demo pictures with Pillow"
  VERBATIM)

add_custom_target(pictures_oracles DEPENDS ${picture_corpus_dir}/manifest.txt
                                           ${picture_demo_oracle_dir}/manifest.txt)
add_dependencies(pictures_tests pictures_oracles demo_pictures make_demo_pictures)
target_compile_definitions(pictures_tests PRIVATE
  PICTURE_CORPUS_DIR="${picture_corpus_dir}"
  PICTURE_DEMO_ORACLE_DIR="${picture_demo_oracle_dir}"
  PICTURE_DEMO_DIR="${picture_demo_dir}"
  PICTURE_DEMO_TOOL="$<TARGET_FILE:make_demo_pictures>")
