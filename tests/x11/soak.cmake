# The soak's reader of recorded takes, on takes made by the test (the soak itself runs from
# scripts/soak.sh, against a sanitizer build).
add_test(NAME soak_take_reader COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/midi_take_test.py)
set_tests_properties(soak_take_reader PROPERTIES TIMEOUT 30)
