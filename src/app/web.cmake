# The web host and the kiosk on it (kiosk.html, kiosk.js, kiosk.wasm), built by emscripten,
# and beside them the demo pictures with their list (demo/), which the page fetches as the
# kiosk opens them. They come from a native build (KIOSK_DEMO_DIR).
set(KIOSK_DEMO_DIR "${PROJECT_SOURCE_DIR}/build/release/demo"
    CACHE PATH "The demo pictures, made by a native build")
if(NOT EXISTS ${KIOSK_DEMO_DIR}/SEA.PCX)
  message(FATAL_ERROR "No demo pictures in ${KIOSK_DEMO_DIR}: build the release preset first")
endif()

set(web_dir ${PROJECT_SOURCE_DIR}/src/hosts/web)
add_executable(kiosk web_main.cpp booth_texts.cpp guide_texts.cpp)
set_target_properties(kiosk PROPERTIES SUFFIX ".html")
target_link_libraries(kiosk PRIVATE kiosk_presentation kiosk_web)
# The guest blocks in the host's Advance: ASYNCIFY unwinds to the browser's event loop there.
# Indirect calls stay instrumented, as the host and the interrupt vectors are reached so.
# Binaryen inlines every function with one caller, whatever its size, which made the whole
# program one 60 KB main that the browser compiles before the first frame; small ones only.
target_link_options(kiosk PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=200
  -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMINIFY_HTML=0
  -sFORCE_FILESYSTEM=1 --shell-file ${web_dir}/shell.html
  "SHELL:--pre-js ${web_dir}/kiosk_status.js" "SHELL:--pre-js ${web_dir}/kiosk_pictures.js"
  "SHELL:--pre-js ${web_dir}/kiosk_voice.js" "SHELL:--pre-js ${web_dir}/kiosk_page.js")
set_property(TARGET kiosk APPEND PROPERTY LINK_DEPENDS ${web_dir}/shell.html
             ${web_dir}/kiosk_status.js ${web_dir}/kiosk_pictures.js ${web_dir}/kiosk_voice.js
             ${web_dir}/kiosk_page.js)

add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/demo/index.json
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_CURRENT_BINARY_DIR}/demo
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/web-pictures.sh ${KIOSK_DEMO_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/demo
  DEPENDS ${KIOSK_DEMO_DIR}/SEA.PCX ${PROJECT_SOURCE_DIR}/scripts/web-pictures.sh
  COMMENT "The demo pictures for the web page")
add_custom_target(kiosk_web_demo ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/demo/index.json)

# The editor page (editor.html, editor.js): the booth's texts beside the screen being edited,
# which kiosk-preview draws with the kiosk's own code on the headless host.
set(editor_dir ${CMAKE_CURRENT_SOURCE_DIR}/editor)
add_executable(kiosk-preview editor/preview_main.cpp booth_texts.cpp)
target_link_libraries(kiosk-preview PRIVATE kiosk_presentation kiosk_headless)
target_link_options(kiosk-preview PRIVATE
  --no-entry -sMODULARIZE=1 -sEXPORT_NAME=KioskPreview -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web -sEXPORTED_FUNCTIONS=_booth_check,_booth_export,_booth_preview,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS
  "SHELL:--preload-file ${KIOSK_DEMO_DIR}@/demo")
set_property(TARGET kiosk-preview APPEND PROPERTY LINK_DEPENDS ${KIOSK_DEMO_DIR}/SEA.PCX)
foreach(file editor.html editor.js)
  configure_file(${editor_dir}/${file} ${CMAKE_CURRENT_BINARY_DIR}/${file} COPYONLY)
endforeach()
