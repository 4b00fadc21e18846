#pragma once
// Files the program writes on request (the recording, the audio file).
#include <string>
#include <vector>

// Why the file cannot be written, or empty when it can: an existing file must be writable, and a
// new file must be creatable beside it (tried).
std::string WhyNotWritable(const std::string& path);

// Writes a temporary file in the same folder and renames it over the path, so that the path
// holds either the old file or the whole new one. Returns why it failed, or empty.
std::string WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes);
