# What the program says where the desktop lacks an X server or a sound output.
add_test(NAME startup_no_display
  COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/startup_messages.py $<TARGET_FILE:tovarin> no-display)
set_tests_properties(startup_no_display PROPERTIES TIMEOUT 60)
add_test(NAME x11_startup_no_sound
  COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/startup_messages.py $<TARGET_FILE:tovarin> no-sound)
set_tests_properties(x11_startup_no_sound PROPERTIES TIMEOUT 120 LABELS x11)
