# Blocking waits of the Qt/X11 services under an X server of the test's own.
add_executable(x11_blocking_wait_test X11BlockingWaitTest.cpp)
target_link_libraries(x11_blocking_wait_test PRIVATE tovarin_test_main Qt6::Test)
add_test(NAME x11_blocking_wait COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/x11session.py $<TARGET_FILE:x11_blocking_wait_test>)
set_tests_properties(x11_blocking_wait PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 60 LABELS x11)
