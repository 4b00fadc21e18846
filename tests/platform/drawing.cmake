# Drawing needs only a GUI application, so this binary brings its own main.
add_executable(drawing_test DrawingTest.cpp)
target_link_libraries(drawing_test PRIVATE tovarin_platform GTest::gtest)
gtest_discover_tests(drawing_test DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
