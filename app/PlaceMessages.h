#pragma once
// What the boxes and standard error say about a place that cannot be read or saved.
#include <string>

#include "core/PlaceText.h"
#include "platform/framework/CString.h"

// The box for a file that is no place: the file, the line and why.
CString PlaceFileRefusal(const std::string& path, const PlaceReading& reading);
// The box for a clipboard, or a --place, that holds no place line: why.
enum class PlaceLineSource { Clipboard, CommandLine };
CString PlaceLineRefusal(PlaceLineSource source, const PlaceReading& reading);
// The box for a save that failed, and why.
CString PlaceSaveFailure(const std::string& path, const std::string& why);

// One line on standard error, in English, prefixed with the program's name.
void ReportOnStderr(const std::string& message);
// "'FILE' line N: why", or "'FILE': why" for the whole file.
std::string PlaceProblemWhere(const std::string& what, const PlaceReading& reading);
