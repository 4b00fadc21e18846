#pragma once
// Files the program writes on request (the recording, the audio file). Their paths go through
// the link rule of files/LinkRule.h.
#include <string>
#include <vector>

#include "files/LinkRule.h"

// Why the file cannot be written, or empty when it can: an existing path must be a regular file
// that may be read and written and that the link rule lets be written in place, and a new one's
// name must fit its file system (tried).
std::string WhyNotWritable(const std::string& path);

// Holds the file for the rest of the run, so that another program of ours started on it can tell:
// the file is opened (made, empty, when it is not there) and locked as files/FileLock.h says.
// Returns why it cannot, or empty when held.
std::string HoldOutputFile(const std::string& path);
// The file to write, not yet emptied: the one held for the path, else opened now (made when it is
// not there); for reading and writing. -1 with why when it cannot be opened.
int OpenOutputFile(const std::string& path, std::string& why);
// Once the file is written: the lock goes (nothing happens for a file not held), and a file made
// by the hold and never opened for writing goes with it.
void LetGoOfOutputFile(const std::string& path);
// When the program ends without running its exit's clean-up: the files it held and never wrote.
void LetGoOfEveryOutputFile();

// Writes a temporary file in the same folder and renames it over the path, so that the path
// holds either the old file or the whole new one. An existing file keeps its permissions, and a
// symbolic link is written through to its target where the link rule follows it. Returns why it
// failed, or empty.
std::string WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes);

// A new file that only the user may read, of a name of its own ("tovarin-XXXXXX" and the suffix),
// in the first of the folders that takes it; its descriptor and path, or -1 when none does.
int CreatePrivateFile(const std::vector<std::string>& folders, const std::string& suffix, std::string& path);

// Marks that a file of this run could not be written whole where it was asked for (kept elsewhere
// or cut short): the program then ends with a failure status.
void NoteOutputFileFailed();
bool AnOutputFileFailed();
