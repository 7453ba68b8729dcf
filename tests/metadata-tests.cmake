# The executable's metadata: the Windows resources, compiled here with the MinGW
# resource compiler and read back, and what `cmake --install` puts where a Linux
# desktop finds it.

find_program(HRUMZIK_PYTHON3 python3)
find_program(HRUMZIK_WINDRES x86_64-w64-mingw32-windres)

set(metadata_checks ${CMAKE_CURRENT_SOURCE_DIR}/metadata)
set(icon_file ${PROJECT_SOURCE_DIR}/assets/form1.ico)
get_target_property(startup_binary_dir hrumzik BINARY_DIR)
set(compiled_resources ${CMAKE_CURRENT_BINARY_DIR}/hrumzik.res)

# Without the Windows compilers there is no preprocessor of windres' own; the
# host's C compiler driver does the same job.
add_test(NAME metadata_compile_resources
  COMMAND ${HRUMZIK_WINDRES}
    --preprocessor=${CMAKE_CXX_COMPILER}
    --preprocessor-arg=-E --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED
    --input=${startup_binary_dir}/hrumzik.rc --output=${compiled_resources})
add_test(NAME metadata_resources
  COMMAND ${HRUMZIK_PYTHON3} ${metadata_checks}/check_resources.py ${compiled_resources} ${icon_file})
set_tests_properties(metadata_compile_resources PROPERTIES FIXTURES_SETUP compiled_resources)
set_tests_properties(metadata_resources PROPERTIES FIXTURES_REQUIRED compiled_resources)

add_test(NAME metadata_install
  COMMAND ${HRUMZIK_PYTHON3} ${metadata_checks}/check_install.py
    ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/install-check ${icon_file})

set_tests_properties(metadata_compile_resources metadata_resources metadata_install
  PROPERTIES LABELS metadata)
