# The real program started as a new user would: its window's place and its picture on the screen,
# in a bare X server and on a desktop (window manager with tall title bars, sound server).
foreach(mode bare desktop)
  add_test(NAME x11_app_picture_${mode}
    COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/app_picture.py $<TARGET_FILE:tovarin> ${mode})
  set_tests_properties(x11_app_picture_${mode} PROPERTIES TIMEOUT 120 LABELS x11)
endforeach()
