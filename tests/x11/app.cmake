# The real program started as a new user would: its window's place and its picture on the screen.
add_test(NAME x11_app_picture
  COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/app_picture.py $<TARGET_FILE:tovarin>)
set_tests_properties(x11_app_picture PROPERTIES TIMEOUT 120 LABELS x11)
