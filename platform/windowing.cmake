target_sources(tovarin_platform PRIVATE
  BlockingWait.cpp
  CmdTarget.cpp
  Dialog.cpp
  MessageFilter.cpp
  QtServices.cpp
  Resources.cpp
  Services.cpp
  View.cpp
  Wnd.cpp
  WndWidget.cpp
  X11Display.cpp
  X11KeyboardState.cpp
)
