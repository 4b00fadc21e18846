# Keys and pointer of the real program: the key commands after toolbar, menu and dialog, with and
# without a window manager.
foreach(desktop bare window_manager)
  set(args $<TARGET_FILE:tovarin>)
  if(desktop STREQUAL window_manager)
    list(APPEND args --window-manager)
  endif()
  add_test(NAME x11_keys_focus_${desktop}
    COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/keys_focus.py ${args})
  set_tests_properties(x11_keys_focus_${desktop} PROPERTIES TIMEOUT 120 LABELS x11)
endforeach()
