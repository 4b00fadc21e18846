/*
 * Collects the text events of a Standard MIDI File of format 0 or 1 held in memory, in order of
 * time across its tracks. ReadMidiFileTexts checks the header, then walks the chunks and gives
 * each track's range to ReadTrack, which must step through the events one by one, as nothing but
 * reading an event tells where the next begins. Both read through Reader, which keeps its first
 * fault and then stops moving, so several reads can be checked once after the last. The result
 * gets its texts only when the whole file has been read without a fault.
 */
#include "files/MidiFileTexts.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::string_view kHeaderChunk = "MThd";
constexpr std::string_view kTrackChunk = "MTrk";
constexpr unsigned kLastFormat = 1;
constexpr int kMaxVariableLengthBytes = 4;

constexpr unsigned char kMeta = 0xFF;
constexpr unsigned char kSysEx = 0xF0;
constexpr unsigned char kSysExContinued = 0xF7;
constexpr unsigned char kTextType = 0x01;
constexpr unsigned char kEndOfTrackType = 0x2F;
constexpr unsigned char kProgramChange = 0xC0;
constexpr unsigned char kChannelPressure = 0xD0;
constexpr unsigned char kFirstSystem = 0xF0;

using Fault = MidiFileTexts::Fault;

struct TimedText {
    std::uint64_t ticks;
    std::string text;
};

// Reads forward through bytes [pos, end), failing at the first fault.
class Reader {
public:
    // Needs pos <= end <= bytes.size(): Take subtracts the one from the other unsigned. Positions
    // count from the start of bytes, so one Reader's Position can set the range of another.
    Reader(std::string_view bytes, size_t pos, size_t end) : m_bytes(bytes), m_pos(pos), m_end(end) {}

    bool AtEnd() const { return m_pos >= m_end; }
    Fault FaultFound() const { return m_fault; }
    bool Failed() const { return m_fault != Fault::None; }

    // Leaves the byte unread, so that ReadTrack can tell a status from a data byte that belongs to
    // the event.
    unsigned char Peek()
    {
        if (AtEnd()) {
            return Fail(Fault::CutShort);
        }
        return static_cast<unsigned char>(m_bytes[m_pos]);
    }
    unsigned char Byte()
    {
        const unsigned char byte = Peek();
        if (!Failed()) {
            ++m_pos;
        }
        return byte;
    }
    // Holds four bytes at most; 00 00 01 2C gives 300. After a fault the value means nothing, so
    // callers check Failed before they use it.
    std::uint32_t BigEndian(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count && !Failed(); ++i) {
            value = value << 8 | Byte();
        }
        return value;
    }
    // Seven bits a byte, the high bit set on all but the last: 81 48 gives 1 * 128 + 72 = 200. A
    // fourth byte with the high bit still set is malformed.
    std::uint32_t VariableLength()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < kMaxVariableLengthBytes && !Failed(); ++i) {
            const unsigned char byte = Byte();
            value = value << 7 | (byte & 0x7F);
            if ((byte & 0x80) == 0) {
                return value;
            }
        }
        return Fail(Fault::Malformed);
    }
    std::string_view Take(std::uint32_t count)
    {
        if (Failed()) {
            return {};
        }
        // Compared with what is left, as adding a huge count from the file to the position could
        // overflow.
        if (count > m_end - m_pos) {
            Fail(Fault::CutShort);
            return {};
        }
        const std::string_view taken = m_bytes.substr(m_pos, count);
        m_pos += count;
        return taken;
    }
    size_t Position() const { return m_pos; }
    // Later faults only follow from the first, which is kept. The 0 lets a reading method fail and
    // return in one statement.
    unsigned char Fail(Fault fault)
    {
        if (!Failed()) {
            m_fault = fault;
        }
        return 0;
    }

private:
    std::string_view m_bytes;
    size_t m_pos;
    size_t m_end;
    Fault m_fault = Fault::None;
};

// One track chunk's events; its texts go to texts.
Fault ReadTrack(Reader track, std::vector<TimedText>& texts)
{
    std::uint64_t ticks = 0;
    unsigned char running = 0;  // the status a data byte in its place repeats
    while (!track.AtEnd() && !track.Failed()) {
        ticks += track.VariableLength();
        unsigned char status = track.Peek();
        // After 90 3C 40, an event of 3C 00 has no status of its own: 3C stays unread and the
        // event is taken as another 90, with 3C and 00 as its data.
        if (status & 0x80) {
            track.Byte();
        } else if (running == 0) {
            return Fault::Malformed;
        } else {
            status = running;
        }
        if (status == kMeta) {
            const unsigned char type = track.Byte();
            // Types not looked for are passed over by this length as well.
            const std::string_view data = track.Take(track.VariableLength());
            if (track.Failed()) {
                break;
            }
            if (type == kTextType) {
                texts.push_back({ticks, std::string(data)});
            } else if (type == kEndOfTrackType) {
                // Bytes after the end of track are not read. A chunk that stops without one is
                // accepted too, through AtEnd.
                break;
            }
            // Meta and system exclusive events cancel the running status; a data byte straight
            // after one is malformed.
            running = 0;
        } else if (status == kSysEx || status == kSysExContinued) {
            track.Take(track.VariableLength());
            running = 0;
        } else if (status >= kFirstSystem) {
            return Fault::Malformed;  // no other system message belongs in a file
        } else {
            const unsigned char kind = status & 0xF0;
            // The low four bits are the channel: C5 is a program change, with one data byte, and
            // 93 a note on, with two.
            const int dataBytes = kind == kProgramChange || kind == kChannelPressure ? 1 : 2;
            for (int i = 0; i < dataBytes && !track.Failed(); ++i) {
                if (track.Byte() & 0x80) {
                    return Fault::Malformed;
                }
            }
            running = status;
        }
    }
    return track.FaultFound();
}

}  // namespace

// Fewer than four bytes, or none, compare unequal and do no harm.
bool IsMidiFile(std::string_view bytes) { return bytes.substr(0, kHeaderChunk.size()) == kHeaderChunk; }

MidiFileTexts ReadMidiFileTexts(std::string_view bytes)
{
    MidiFileTexts result;
    if (!IsMidiFile(bytes)) {
        result.fault = Fault::Malformed;
        return result;
    }
    Reader file(bytes, kHeaderChunk.size(), bytes.size());
    const std::uint32_t headerBytes = file.BigEndian(4);
    const std::string_view headerData = file.Take(headerBytes);
    if (file.Failed()) {
        result.fault = file.FaultFound();
        return result;
    }
    // A reader of the header's own bytes: a header longer than the six used here is passed over
    // whole, and a shorter one fails as malformed.
    Reader header(headerData, 0, headerData.size());
    const unsigned format = header.BigEndian(2);
    const unsigned trackCount = header.BigEndian(2);
    header.BigEndian(2);  // the division: times are only compared
    // Tracks of format 2 are separate pieces with no common time to sort by.
    if (header.Failed() || format > kLastFormat) {
        result.fault = Fault::Malformed;
        return result;
    }

    std::vector<TimedText> texts;
    unsigned tracks = 0;
    while (!file.AtEnd() && result.fault == Fault::None) {
        const std::string_view name = file.Take(kTrackChunk.size());
        const std::uint32_t size = file.BigEndian(4);
        // Noted before Take steps over the chunk. Take also proves that the chunk lies within
        // bytes, which the track's Reader relies on.
        const size_t start = file.Position();
        file.Take(size);
        if (file.Failed()) {
            result.fault = file.FaultFound();
        } else if (name == kTrackChunk) {
            // Chunks of other kinds are passed over, as a reader of these files must.
            ++tracks;
            result.fault = ReadTrack(Reader(bytes, start, start + size), texts);
        }
    }
    // A file cut between two chunks shows no other fault. More tracks than the header tells of are
    // accepted.
    if (result.fault == Fault::None && tracks < trackCount) {
        result.fault = Fault::CutShort;
    }
    if (result.fault != Fault::None) {
        return result;
    }
    // Stable, so texts of one tick keep the file's order. Texts at 0 and 480 in the first track
    // and at 0 and 240 in the second come out as first 0, second 0, second 240, first 480.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const TimedText& a, const TimedText& b) { return a.ticks < b.ticks; });
    for (TimedText& text : texts) {
        result.texts.push_back(std::move(text.text));
    }
    return result;
}
