target_sources(tovarin_platform PRIVATE
  CString.cpp
  DC.cpp
  Font.cpp
  GdiObject.cpp
  Surface.cpp
  TextInk.cpp
)
