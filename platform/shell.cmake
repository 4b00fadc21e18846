target_sources(tovarin_platform PRIVATE
  WinApp.cpp
  CursorImage.cpp
  FrameWnd.cpp
  ToolBar.cpp
  Document.cpp
)
