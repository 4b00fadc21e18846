# The automatic performance of the real program under a window manager with sound: one played to
# its end at the fastest tempo, one stopped by Ctrl after a window manager's ping.
foreach(run full ctrl)
  add_test(NAME x11_auto_performance_${run}
    COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/auto_performance.py $<TARGET_FILE:tovarin> ${run})
  set_tests_properties(x11_auto_performance_${run} PROPERTIES TIMEOUT 180 LABELS x11)
endforeach()
