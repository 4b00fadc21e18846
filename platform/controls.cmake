target_sources(tovarin_platform PRIVATE
  Controls.cpp
  DataExchange.cpp
  DialogControls.cpp
  SliderCtrl.cpp
  SpinButtonCtrl.cpp
)
