# Playing in a real X server: the real pointer swept over the strip, the recording checked.
add_test(NAME x11_playing_sweep
  COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/playing_sweep.py $<TARGET_FILE:tovarin>)
set_tests_properties(x11_playing_sweep PROPERTIES TIMEOUT 120 LABELS x11)
# The synthesiser's stream on a sound server: heard, suspended while silent, resumed by a note.
add_test(NAME x11_sound_idle
  COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/sound_idle.py $<TARGET_FILE:tovarin>)
set_tests_properties(x11_sound_idle PROPERTIES TIMEOUT 120 LABELS x11)
