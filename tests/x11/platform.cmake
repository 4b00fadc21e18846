# The Qt/X11 services under an X server of the test's own.
add_executable(x11_platform_test X11PlatformTest.cpp)
target_link_libraries(x11_platform_test PRIVATE tovarin_test_main Qt6::Test)
add_test(NAME x11_platform COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/x11session.py $<TARGET_FILE:x11_platform_test>)
set_tests_properties(x11_platform PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 120 LABELS x11)
# The toolbar under an X server of the test's own.
add_executable(x11_toolbar_test X11ToolBarTest.cpp)
target_link_libraries(x11_toolbar_test PRIVATE tovarin_test_main Qt6::Test)
add_test(NAME x11_toolbar COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/x11session.py $<TARGET_FILE:x11_toolbar_test>)
set_tests_properties(x11_toolbar PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 120 LABELS x11)
