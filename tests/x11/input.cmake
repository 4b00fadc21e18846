# Keys and pointer of the real program, with and without a window manager: the key commands after
# toolbar, menu and dialog; quick zoom drags in a row; the view's cursor kept off the bars.
foreach(script keys_focus quick_drags cursor_over_bars)
  foreach(desktop bare window_manager)
    set(args $<TARGET_FILE:tovarin>)
    if(desktop STREQUAL window_manager)
      list(APPEND args --window-manager)
    endif()
    add_test(NAME x11_${script}_${desktop}
      COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/${script}.py ${args})
    set_tests_properties(x11_${script}_${desktop} PROPERTIES TIMEOUT 120 LABELS x11)
  endforeach()
endforeach()
