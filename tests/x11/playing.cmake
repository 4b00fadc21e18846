# Playing in a real X server: the real pointer swept over the strip, the recording checked.
add_test(NAME x11_playing_sweep
  COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/playing_sweep.py $<TARGET_FILE:tovarin>)
set_tests_properties(x11_playing_sweep PROPERTIES TIMEOUT 120 LABELS x11)
