#include "midi/SoundFontFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <vector>

namespace {

constexpr std::uint64_t kChunkHeaderBytes = 8;  // the id and the size
constexpr std::uint64_t kFormBytes = 4;         // the form type that begins a RIFF or LIST chunk
const char* const kRiff = "RIFF";
const char* const kSoundFontForm = "sfbk";
const char* const kList = "LIST";
// The information, the samples and the presets, in this order.
const char* const kParts[] = {"INFO", "sdta", "pdta"};

// The file, open for reading; closed when it goes.
class File {
public:
    explicit File(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~File()
    {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Its size, when it is a regular file.
    bool Regular(std::uint64_t& size) const
    {
        struct stat status {};
        if (m_fd < 0 || fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            return false;
        }
        size = static_cast<std::uint64_t>(status.st_size);
        return true;
    }
    bool ReadAt(std::uint64_t at, char* bytes, std::uint64_t size) const
    {
        return pread(m_fd, bytes, size, static_cast<off_t>(at)) == static_cast<ssize_t>(size);
    }

private:
    int m_fd;
};

std::uint32_t LittleEndian(const char* bytes)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

// Whether the chunks from begin on fill the space up to end, each within it. The format pads an
// odd chunk to an even length, but some writers leave the pad out: either start of the next chunk
// will do. Positions only grow, so each is looked at once.
bool ChunksFit(const File& in, std::uint64_t begin, std::uint64_t end)
{
    std::set<std::uint64_t> starts{begin};
    while (!starts.empty()) {
        const std::uint64_t at = *starts.begin();
        starts.erase(starts.begin());
        if (at == end) {
            return true;
        }
        char header[kChunkHeaderBytes];
        if (end - at < kChunkHeaderBytes || !in.ReadAt(at, header, kChunkHeaderBytes)) {
            continue;
        }
        const std::uint64_t next = at + kChunkHeaderBytes + LittleEndian(header + 4);
        if (next <= end) {
            starts.insert(next);
        }
        if (next % 2 == 1 && next + 1 <= end) {
            starts.insert(next + 1);
        }
    }
    return false;
}

// Whether the LIST chunks from begin on fill the space up to end, each with its chunks within it;
// their form types in order. FluidSynth reads them one after another, with no pad between them.
bool ListsFit(const File& in, std::uint64_t begin, std::uint64_t end, std::vector<std::string>& forms)
{
    for (std::uint64_t at = begin; at < end;) {
        char header[kChunkHeaderBytes + kFormBytes];
        if (end - at < kChunkHeaderBytes + kFormBytes || !in.ReadAt(at, header, sizeof header) ||
            std::memcmp(header, kList, 4) != 0) {
            return false;
        }
        const std::uint32_t size = LittleEndian(header + 4);
        const std::uint64_t body = at + kChunkHeaderBytes;
        if (size < kFormBytes || body + size > end || !ChunksFit(in, body + kFormBytes, body + size)) {
            return false;
        }
        forms.emplace_back(header + kChunkHeaderBytes, kFormBytes);
        at = body + size;
    }
    return true;
}

}  // namespace

SoundFontCheck CheckSoundFont(const std::string& path)
{
    // Never blocks: a FIFO or a device in its place is not read.
    const File in(path);
    std::uint64_t fileBytes = 0;
    if (!in.Regular(fileBytes)) {
        return SoundFontCheck::NotAFile;
    }
    char header[kChunkHeaderBytes + kFormBytes];
    if (!in.ReadAt(0, header, sizeof header) || std::memcmp(header, kRiff, 4) != 0 ||
        std::memcmp(header + kChunkHeaderBytes, kSoundFontForm, kFormBytes) != 0) {
        return SoundFontCheck::NotASoundFont;
    }
    const std::uint64_t riffEnd = kChunkHeaderBytes + LittleEndian(header + 4);
    // FluidSynth refuses a file whose RIFF chunk is not the whole of it, and reads the parts first,
    // in their order.
    std::vector<std::string> forms;
    if (riffEnd != fileBytes || !ListsFit(in, kChunkHeaderBytes + kFormBytes, riffEnd, forms) ||
        forms.size() < std::size(kParts) || !std::equal(std::begin(kParts), std::end(kParts), forms.begin())) {
        return SoundFontCheck::Incomplete;
    }
    return SoundFontCheck::Complete;
}
