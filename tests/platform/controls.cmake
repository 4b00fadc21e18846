tovarin_add_test(controls_tests
  SOURCES ControlHost.cpp SpinButtonTest.cpp SliderTest.cpp DialogControlsTest.cpp DataExchangeTest.cpp
  LIBS Qt6::Test)
