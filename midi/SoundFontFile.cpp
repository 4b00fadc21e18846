#include "midi/SoundFontFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

constexpr std::uint64_t kChunkHeaderBytes = 8;  // the id and the size
constexpr std::uint64_t kFormBytes = 4;         // the form type that begins a RIFF or LIST chunk
const char* const kRiff = "RIFF";
const char* const kSoundFontForm = "sfbk";
const char* const kList = "LIST";
// The information, the samples and the presets.
const char* const kParts[] = {"INFO", "sdta", "pdta"};

bool ReadAt(std::ifstream& in, std::uint64_t at, char* bytes, std::uint64_t size)
{
    in.seekg(static_cast<std::streamoff>(at));
    return static_cast<bool>(in.read(bytes, static_cast<std::streamsize>(size)));
}

std::uint32_t LittleEndian(const char* bytes)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

// Whether the chunks from begin on fill the space up to end, each within it. With parts, the
// chunks are LIST chunks whose own chunks are checked too, and their form types are collected.
bool ChunksFit(std::ifstream& in, std::uint64_t begin, std::uint64_t end, std::vector<std::string>* parts)
{
    for (std::uint64_t at = begin; at < end;) {
        char header[kChunkHeaderBytes + kFormBytes];
        if (end - at < kChunkHeaderBytes || !ReadAt(in, at, header, kChunkHeaderBytes)) {
            return false;
        }
        const std::uint32_t size = LittleEndian(header + 4);
        const std::uint64_t body = at + kChunkHeaderBytes;
        if (body + size > end) {
            return false;
        }
        if (parts != nullptr) {
            if (std::memcmp(header, kList, 4) != 0 || size < kFormBytes ||
                !ReadAt(in, body, header + kChunkHeaderBytes, kFormBytes) ||
                !ChunksFit(in, body + kFormBytes, body + size, nullptr)) {
                return false;
            }
            parts->emplace_back(header + kChunkHeaderBytes, kFormBytes);
        }
        at = body + size + (size & 1);  // an odd chunk is padded to an even length
    }
    return true;
}

}  // namespace

SoundFontCheck CheckSoundFont(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    char header[kChunkHeaderBytes + kFormBytes];
    const std::streamoff fileBytes = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (!in || !ReadAt(in, 0, header, sizeof header) || std::memcmp(header, kRiff, 4) != 0 ||
        std::memcmp(header + kChunkHeaderBytes, kSoundFontForm, kFormBytes) != 0) {
        return SoundFontCheck::NotASoundFont;
    }
    const std::uint64_t riffEnd = kChunkHeaderBytes + LittleEndian(header + 4);
    std::vector<std::string> parts;
    if (riffEnd > static_cast<std::uint64_t>(fileBytes) ||
        !ChunksFit(in, kChunkHeaderBytes + kFormBytes, riffEnd, &parts)) {
        return SoundFontCheck::Incomplete;
    }
    for (const char* part : kParts) {
        if (std::find(parts.begin(), parts.end(), part) == parts.end()) {
            return SoundFontCheck::Incomplete;
        }
    }
    return SoundFontCheck::Complete;
}
