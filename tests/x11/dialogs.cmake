# The dialogs of the real program, driven with the mouse and keys under a window manager.
foreach(mode title voice effect link zoom)
  add_test(NAME x11_dialogs_${mode}
    COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/dialogs.py $<TARGET_FILE:tovarin> ${mode})
  set_tests_properties(x11_dialogs_${mode} PROPERTIES TIMEOUT 120 LABELS x11
    ENVIRONMENT "TOVARIN_HOMEPAGE_URL=${TOVARIN_HOMEPAGE_URL}")
endforeach()
