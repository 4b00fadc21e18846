# The real program's MIDI output: recording and audio file after an interruption (a second one
# while the first is handled), the menu's exit or, on a desktop with a sound server, the close box;
# the options that end the program before a window opens.
foreach(closing SIGTERM SIGINT SIGINT_SIGTERM menu closebox)
  add_test(NAME x11_midi_played_then_${closing}
    COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/midi_program.py $<TARGET_FILE:tovarin> played ${closing})
  set_tests_properties(x11_midi_played_then_${closing} PROPERTIES TIMEOUT 120 LABELS x11)
endforeach()
# A take whose folder went during the run (kept elsewhere, said so, a failure status); a take
# made while the device did not open.
foreach(take lost silent)
  add_test(NAME x11_midi_recording_${take}
    COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/midi_program.py $<TARGET_FILE:tovarin> ${take})
  set_tests_properties(x11_midi_recording_${take} PROPERTIES TIMEOUT 120 LABELS x11)
endforeach()
add_test(NAME midi_program_arguments
  COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/midi_program.py $<TARGET_FILE:tovarin> arguments)
set_tests_properties(midi_program_arguments PROPERTIES TIMEOUT 60)
