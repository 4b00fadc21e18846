/*
 * Resolves a path itself, name by name over open folders, so that each symbolic link is judged
 * before it is followed. PlaceUnderLinkRule keeps a queue of the names still to walk, puts a
 * link's target at its front, and ends with the open folder and the last name in it.
 * OpenRegularFile runs that walk, opens the name without following a link and checks what it
 * opened once more, with WhyNotWrittenInPlace too. Links and files are judged by the same
 * ownership test, IsOursInThere.
 */
#include "files/LinkRule.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>

const char* const kNotARegularFile = "is not a regular file";
const char* const kIsAFolder = "is a folder";

namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows
constexpr int kOpenAttempts = 10;

// Mode 1777 is shared; 0777 and 1755 are not.
bool IsShared(const struct stat& folder) { return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0; }

// The kernel's fs.protected_symlinks; fs.protected_regular for the owner of a file.
bool IsOursInThere(const struct stat& folder, const struct stat& entry)
{
    // For user 1000 in a shared folder of user 0, entries of 0 and 1000 pass and one of 1001 does
    // not.
    return !IsShared(folder) || entry.st_uid == geteuid() || entry.st_uid == folder.st_uid;
}

// Empty names are dropped: "/a//b/" gives "a" and "b". The leading slash is lost with them, so
// callers look at the path's first character themselves.
std::deque<std::string> Names(const std::string& path)
{
    std::deque<std::string> names;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (end > start) {
            names.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

std::string Joined(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : folder.back() == '/' ? folder + name : folder + "/" + name;
}

PlacedName Failed(int error)
{
    PlacedName failed;
    failed.why = std::strerror(error);
    // Set last, since making the text may change it.
    errno = error;
    return failed;
}

}  // namespace

PlacedName PlaceUnderLinkRule(const std::string& path)
{
    std::deque<std::string> names = Names(path);
    const bool absolute = !path.empty() && path.front() == '/';
    // An empty path has no names to walk and ends as the current folder.
    UniqueFd folder(open(absolute ? "/" : ".", kFolderFlags));
    if (!folder.Valid()) {
        return Failed(errno);
    }
    std::string shown = absolute ? "/" : "";  // the folder as the path names it, for the messages
    int links = 0;
    while (!names.empty()) {
        const std::string name = names.front();
        names.pop_front();
        // ".." is not skipped: it is opened like other names, from the folder really reached, so
        // after a link it leads to the parent of the link's target.
        if (name == ".") {
            continue;
        }
        // With O_PATH and O_NOFOLLOW a link is opened itself, so the owner checked and the target
        // read below are those of one and the same link, and a device or pipe is not really
        // opened.
        UniqueFd child(openat(folder.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        PlacedName placed;
        if (!child.Valid()) {
            // Only the last name may be missing, as for a file about to be created; exists then
            // stays false. A missing folder on the way is an error.
            if (errno != ENOENT || !names.empty()) {
                return Failed(errno);
            }
            placed.folder = std::move(folder);
            placed.name = name;
            return placed;
        }
        if (fstat(child.Get(), &placed.info) != 0) {
            return Failed(errno);
        }
        if (S_ISLNK(placed.info.st_mode)) {
            struct stat folderInfo {};
            if (fstat(folder.Get(), &folderInfo) != 0) {
                return Failed(errno);
            }
            if (!IsOursInThere(folderInfo, placed.info)) {
                PlacedName refused = Failed(EACCES);
                refused.why = "'" + Joined(shown, name) + "' is another user's link in a shared folder";
                return refused;
            }
            char target[PATH_MAX];
            // The empty name reads the link that child holds. The target comes without a closing
            // zero, so its length is what bounds it.
            const ssize_t length = readlinkat(child.Get(), "", target, sizeof target);
            // The count runs over the whole walk: 40 links pass and the next gives ELOOP, which
            // also ends links that lead to each other.
            if (length < 0 || ++links > kMaxLinks) {
                return Failed(length < 0 ? errno : ELOOP);
            }
            const std::string followed(target, static_cast<size_t>(length));
            const std::deque<std::string> more = Names(followed);
            // With "x" left to walk, a link to "../b" makes the queue "..", "b", "x". A relative
            // target goes on from the folder that holds the link, which is still open; an absolute
            // one starts again at "/".
            names.insert(names.begin(), more.begin(), more.end());
            if (!followed.empty() && followed.front() == '/') {
                folder.Reset(open("/", kFolderFlags));
                shown = "/";
                if (!folder.Valid()) {
                    return Failed(errno);
                }
            }
            continue;
        }
        if (names.empty()) {
            placed.folder = std::move(folder);
            placed.name = name;
            placed.exists = true;
            return placed;
        }
        if (!S_ISDIR(placed.info.st_mode)) {
            return Failed(ENOTDIR);
        }
        folder = std::move(child);
        shown = Joined(shown, name);
    }
    // The path ends at a folder ("/", "takes/.", a link to a folder): named from itself.
    PlacedName placed;
    if (fstat(folder.Get(), &placed.info) != 0) {
        return Failed(errno);
    }
    placed.folder = std::move(folder);
    placed.name = ".";
    placed.exists = true;
    return placed;
}

std::string WhyNotWrittenInPlace(int folder, const struct stat& file, const std::string& path)
{
    struct stat folderInfo {};
    if (fstat(folder, &folderInfo) != 0) {
        return std::strerror(errno);
    }
    if (!IsOursInThere(folderInfo, file)) {
        return "'" + path + "' is another user's file in a shared folder";
    }
    // The owner test alone would pass a hard link to one of the user's own files.
    if (IsShared(folderInfo) && file.st_nlink > 1) {
        return "'" + path + "' has another name (a hard link) in a shared folder";
    }
    return {};
}

int OpenRegularFile(const std::string& path, int flags, mode_t mode, PlacedName& placed)
{
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        placed = PlaceUnderLinkRule(path);
        if (!placed.folder.Valid()) {
            return -1;
        }
        if (placed.exists && !S_ISREG(placed.info.st_mode)) {
            placed.why = S_ISDIR(placed.info.st_mode) ? kIsAFolder : kNotARegularFile;
            errno = S_ISDIR(placed.info.st_mode) ? EISDIR : EINVAL;
            return -1;
        }
        // The name may have changed since the walk: O_NONBLOCK keeps a pipe put there from
        // stalling the open, and O_NOCTTY keeps a terminal from becoming the controlling one.
        const int fd = openat(placed.folder.Get(), placed.name.c_str(),
                              flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
        if (fd < 0 && errno == ELOOP) {
            continue;  // a link put in its place since the walk: walked again, under the rule
        }
        if (fd < 0) {
            placed.why = errno == ENXIO ? kNotARegularFile : std::strerror(errno);  // a pipe nobody reads
            return -1;
        }
        struct stat info {};
        // Asked of the open descriptor, so the answer holds for the file returned, whatever the
        // name points at by now.
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            close(fd);
            placed.why = kNotARegularFile;
            errno = EINVAL;
            return -1;
        }
        if (std::string why = WhyNotWrittenInPlace(placed.folder.Get(), info, path); !why.empty()) {
            close(fd);
            placed.why = std::move(why);
            // After close, which may change errno.
            errno = EACCES;
            return -1;
        }
        // Wanted for the open alone; it is cleared even where flags asked for it.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // Replaces the walk's stat, which is blank for a missing name. exists keeps what the walk
        // found, so it is false for a file this open created.
        placed.info = info;
        return fd;
    }
    placed.why = std::strerror(ELOOP);
    errno = ELOOP;
    return -1;
}
