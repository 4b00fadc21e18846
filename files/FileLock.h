#pragma once
// The lock that keeps two programs of ours from writing one file: a lock file named after the
// file's device and inode, in a folder of the user's alone, so that another user can neither
// take it first nor put anything in its place. The folder goes by the user's number, never by
// the environment, and is always the same one, so that every program of the user's finds it
// while another still runs: ~/.cache/tovarin/locks in the home the user database gives, made for
// the user alone. (The runtime folder would come and go with the user's sessions, and a program
// left running past a logout would lose its lock.) Without it, a file that only the user may open
// is locked itself (no other user can hold that lock), and any other is refused.
#include <sys/stat.h>

#include <string>

#include "files/UniqueFd.h"

extern const char* const kHeldByAnother;

class FileLock {
public:
    // Locks the open file for this process. Returns why it cannot, or empty.
    std::string Take(int file);
    // The lock file goes while still locked: whoever opened it meanwhile finds it gone and tries
    // anew.
    void Release();

private:
    std::string TakeOnTheFile(int file, const struct stat& info, const std::string& noFolder);

    UniqueFd m_folder;
    UniqueFd m_fd;  // the lock file's, or the locked file's itself
    std::string m_name;
};

// The home the folder of the locks is made in; empty, the user database's. Tests point it at a
// folder of their own, so as to leave the user's real one alone.
void SetLockFolderHome(const std::string& home);
