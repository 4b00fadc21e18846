#pragma once
// The paths of the files the program writes are walked one name at a time on open descriptors,
// and a symbolic link is followed only where the kernel's protected-symlinks rule would follow
// it, however the kernel is set: in a folder that every user may write into and whose sticky bit
// is set (the shared temporary folder), only a link of the user's own or of the folder's owner.
// The folder found stays open and the last name is opened without following a link, so nothing
// can be swapped between a check and its use.
#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "files/UniqueFd.h"

extern const char* const kNotARegularFile;  // why a device or a pipe is not written
extern const char* const kIsAFolder;
// A folder opened to walk from or to keep, never through a link.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

struct PlacedName {
    UniqueFd folder;   // holds the name (an O_PATH descriptor); not valid when the walk failed
    std::string name;  // no link; "." when the path names a folder
    bool exists = false;
    struct stat info {};  // the name's, when it exists
    std::string why;      // why the walk failed
};

// The folder and the name a path ends at, every link on the way followed under the rule, the
// last name's too.
PlacedName PlaceUnderLinkRule(const std::string& path);

// Why an existing regular file may not be written in place, or empty. In a shared folder (as
// above) another user may have put it there for the user to write into: only a file of the
// user's own or of the folder's owner is, and only with no other name (a hard link to it may be
// another user's). Checked whatever the kernel's protected-regular and protected-hardlinks
// rules are set to; the first applies only to an open that may create the file.
std::string WhyNotWrittenInPlace(int folder, const struct stat& file, const std::string& path);

// Opens the regular file the path names, under the rule: a folder, a device or a pipe is refused
// before it is opened (and after, should one be put in its place meanwhile), so is a file that
// WhyNotWrittenInPlace refuses, and the open never blocks. flags are open's; O_NOFOLLOW and O_CLOEXEC are added. Returns the descriptor, or -1
// with errno set and the reason in placed.why; placed tells where the file was found.
int OpenRegularFile(const std::string& path, int flags, mode_t mode, PlacedName& placed);
