# The real program's MIDI output: recording and audio file after an interruption, options.
find_program(DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
foreach(signal SIGTERM SIGINT)
  add_test(NAME x11_midi_interrupted_${signal}
    COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/midi_program.py $<TARGET_FILE:tovarin> interrupted ${signal})
  set_tests_properties(x11_midi_interrupted_${signal} PROPERTIES TIMEOUT 120 LABELS x11)
endforeach()
add_test(NAME midi_program_arguments
  COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/midi_program.py $<TARGET_FILE:tovarin> arguments)
set_tests_properties(midi_program_arguments PROPERTIES TIMEOUT 60)
