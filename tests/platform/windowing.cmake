tovarin_add_test(windowing_tests
  SOURCES WindowingFixture.cpp MessageMapTest.cpp PaintTest.cpp DialogTest.cpp KeyTest.cpp MouseTest.cpp
    ServicesTest.cpp
  LIBS Qt6::Test)
