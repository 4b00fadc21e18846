#pragma once
// Files the program writes on request (the recording, the audio file).
#include <string>
#include <vector>

// Why the file cannot be written, or empty when it can: an existing path must be a regular file
// that may be written, the name must fit its file system, and a new file must be creatable
// beside it (tried).
std::string WhyNotWritable(const std::string& path);
extern const char* const kNotARegularFile;  // why a device or a pipe is not written

// Holds the file for the rest of the run, so that another program of ours started on it can tell
// (a lock file beside it, locked while held). Returns why it cannot, or empty when held.
std::string HoldOutputFile(const std::string& path);
// Once the file is written: the lock goes (nothing happens for a file not held).
void LetGoOfOutputFile(const std::string& path);
// When the program ends without running its exit's clean-up: the files it held and never wrote.
void LetGoOfEveryOutputFile();

// Writes a temporary file in the same folder and renames it over the path, so that the path
// holds either the old file or the whole new one. An existing file keeps its permissions, and a
// symbolic link is written through to its target. Returns why it failed, or empty.
std::string WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes);

// Writes the bytes into a new file of a name of its own ("tovarin-XXXXXX" and the suffix) in the
// first of the folders that takes it; returns its path, or empty when none does.
std::string WriteUniqueFile(const std::vector<std::string>& folders, const std::string& suffix,
                            const std::vector<unsigned char>& bytes);

// Marks that a file of this run could not be written whole where it was asked for (kept elsewhere
// or cut short): the program then ends with a failure status.
void NoteOutputFileFailed();
bool AnOutputFileFailed();
