#pragma once
// The lock that keeps two programs of ours from writing one file: a lock file named after the
// file's device and inode, in a folder of the user's alone (the runtime folder, else a folder of
// the user's own in the temporary folder), so that another user can neither take it first nor
// put anything in its place.
#include <sys/stat.h>

#include <string>

#include "files/UniqueFd.h"

extern const char* const kHeldByAnother;

class FileLock {
public:
    // Locks the file (as fstat describes it) for this process. Returns why it cannot, or empty.
    std::string Take(const struct stat& file);
    // The lock file goes while still locked: whoever opened it meanwhile finds it gone and tries
    // anew.
    void Release();

private:
    UniqueFd m_folder;
    UniqueFd m_fd;
    std::string m_name;
};
