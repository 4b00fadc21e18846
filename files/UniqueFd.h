/*
 * Owns at most one descriptor, -1 standing for none: a move leaves the source empty, so a
 * descriptor is closed once.
 */
#pragma once
// A file descriptor that is closed when it goes.
#include <unistd.h>

#include <utility>

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    int Release() { return std::exchange(m_fd, -1); }
    void Reset(int fd = -1)
    {
        // Resetting to the descriptor already held must not close it, or the object would keep a
        // dead number.
        if (m_fd >= 0 && m_fd != fd) {
            close(m_fd);
        }
        m_fd = fd;
    }

private:
    int m_fd = -1;
};
