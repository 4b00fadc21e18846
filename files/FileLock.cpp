#include "files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "files/LinkRule.h"

const char* const kHeldByAnother = "another Tovarin is recording into it";

namespace {

constexpr int kLockAttempts = 10;
const char* const kRuntimeFolder = "XDG_RUNTIME_DIR";
const char* const kOwnFolderPrefix = "tovarin-";
const char* const kTemporaryFolder = "/tmp";

// A folder that only the user may enter, read or write.
bool IsTheUsersAlone(int folder)
{
    struct stat info {};
    return fstat(folder, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

UniqueFd LockFolder(std::string& why)
{
    if (const char* runtime = std::getenv(kRuntimeFolder); runtime != nullptr && runtime[0] == '/') {
        UniqueFd folder(open(runtime, kFolderFlags));
        if (folder.Valid() && IsTheUsersAlone(folder.Get())) {
            return folder;
        }
    }
    // No runtime folder, or one that is not the user's alone: a folder of the user's own in the
    // temporary folder, which must be the user's alone too (another user may have made it first).
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        temporary = kTemporaryFolder;
    }
    const std::string name = kOwnFolderPrefix + std::to_string(geteuid());
    const std::string shown = (temporary / name).string();
    const UniqueFd parent(open(temporary.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (parent.Valid() && mkdirat(parent.Get(), name.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        why = "cannot make the folder of its locks '" + shown + "': " + std::strerror(errno);
        return {};
    }
    UniqueFd folder(parent.Valid() ? openat(parent.Get(), name.c_str(), kFolderFlags) : -1);
    if (!folder.Valid() || !IsTheUsersAlone(folder.Get())) {
        why = "the folder of its locks '" + shown + "' is not a folder of this user's alone";
        return {};
    }
    return folder;
}

}  // namespace

std::string FileLock::Take(const struct stat& file)
{
    std::string why;
    m_folder = LockFolder(why);
    if (!m_folder.Valid()) {
        return why;
    }
    char name[64];
    std::snprintf(name, sizeof name, "tovarin-%llx-%llx.lock", static_cast<unsigned long long>(file.st_dev),
                  static_cast<unsigned long long>(file.st_ino));
    m_name = name;
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        UniqueFd fd(
            openat(m_folder.Get(), name, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR));
        if (!fd.Valid()) {
            return std::strerror(errno);
        }
        if (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
            return errno == EWOULDBLOCK ? kHeldByAnother : std::strerror(errno);
        }
        struct stat locked {
        }, named{};
        if (fstat(fd.Get(), &locked) == 0 && fstatat(m_folder.Get(), name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            m_fd = std::move(fd);
            return {};
        }
    }
    return kHeldByAnother;
}

void FileLock::Release()
{
    if (m_fd.Valid()) {
        unlinkat(m_folder.Get(), m_name.c_str(), 0);
        m_fd.Reset();
    }
    m_folder.Reset();
}
