# Real-window tests: each script starts an X server and a window manager of
# its own, drives the built program from outside as a user would, and can run
# beside the others.
set(window_test_scripts
  splash_window
  quiz_window
  whole_run
  runtime_error
  no_display
  arguments
  close_from_outside
)
foreach(script IN LISTS window_test_scripts)
  add_test(NAME window_${script}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window/${script}.sh
                   $<TARGET_FILE:hrumzik> $<TARGET_FILE:hrumzik-faulty>)
  set_tests_properties(window_${script} PROPERTIES LABELS window TIMEOUT 120)
endforeach()
