# The real program's numbers under locales of other conventions.
add_test(NAME x11_locale_numbers
  COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/locale_numbers.py $<TARGET_FILE:tovarin>)
set_tests_properties(x11_locale_numbers PROPERTIES TIMEOUT 120 LABELS x11)
