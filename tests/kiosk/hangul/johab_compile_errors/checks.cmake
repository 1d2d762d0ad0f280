# Texts the compile-time Johab conversion must refuse: each file is compiled on its own and
# the compiler must stop with the error named for the fault. accepted.cpp, the same kinds of
# text written correctly, must compile, so that a broken include path cannot pass for a
# refusal.
set(johab_compile_dir ${CMAKE_CURRENT_SOURCE_DIR}/kiosk/hangul/johab_compile_errors)
set(johab_compile_command ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
    -I${PROJECT_SOURCE_DIR}/src)

add_test(NAME johab_compile.accepted
         COMMAND ${johab_compile_command} ${johab_compile_dir}/accepted.cpp)

foreach(case_and_error
        "hanja:CharacterHasNoJohabCode"
        "backslash:CharacterHasNoJohabCode"
        "literal_operator:CharacterHasNoJohabCode"
        "too_long:TextLongerThan255Bytes"
        "wrong_length:JohabLengthDiffersFromTable"
        "malformed_utf8:MalformedUtf8")
  string(REPLACE ":" ";" pair ${case_and_error})
  list(GET pair 0 case)
  list(GET pair 1 error)
  add_test(NAME johab_compile.refuses_${case}
           COMMAND ${johab_compile_command} ${johab_compile_dir}/${case}.cpp)
  # Passes only on a failed compile whose message names the expected fault.
  set_tests_properties(johab_compile.refuses_${case} PROPERTIES
                       PASS_REGULAR_EXPRESSION "error:.*${error}")
endforeach()
