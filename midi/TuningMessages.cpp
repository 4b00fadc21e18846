/*
 * Builds two kinds of MIDI data and sends neither: exclusive messages that give the keys their
 * pitches, and controller messages that make the channels use them. Both take a program number,
 * and the two calls must be given the same one for the channels to play the pitches just set. No
 * state is kept between calls.
 */
#include "midi/TuningMessages.h"

#include <algorithm>
#include <cmath>

#include "midi/ShortMessage.h"

namespace {

constexpr BYTE kSystemExclusive = 0xF0;
constexpr BYTE kEndOfExclusive = 0xF7;
constexpr BYTE kRealTime = 0x7F;
constexpr BYTE kAllDevices = 0x7F;
constexpr BYTE kTuningStandard = 0x08;
constexpr BYTE kSingleNoteChange = 0x02;
// The count travels in one data byte, which can hold no more than 127.
constexpr size_t kMaxKeysPerMessage = 127;
constexpr int kFractionSteps = 1 << 14;
// 7F 7F 7F means "no change": the highest pitch one can set is a step below it.
constexpr int kHighestSemitone = 127;
// 16382 goes out as 7F 7E, one step short of the reserved 7F 7F.
constexpr int kHighestFraction = kFractionSteps - 2;

constexpr BYTE kRpnMsb = 101;
constexpr BYTE kRpnLsb = 100;
constexpr BYTE kDataEntry = 6;
constexpr BYTE kTuningProgramSelect = 3;
constexpr BYTE kTuningBankSelect = 4;
constexpr BYTE kNullParameter = 127;

BYTE Low7(int value) { return static_cast<BYTE>(value & 0x7F); }

}  // namespace

std::vector<SystemExclusive> TuningMessages(const KeyTuning& tuning, BYTE program)
{
    std::vector<SystemExclusive> messages;
    // With 128 keys the first pass takes keys 0 to 126 and the second starts at 127 with a count
    // of 1.
    for (size_t first = 0; first < KeyTuning::kKeys; first += kMaxKeysPerMessage) {
        const size_t count = std::min(kMaxKeysPerMessage, KeyTuning::kKeys - first);
        SystemExclusive bytes = {kSystemExclusive,        kRealTime,         kAllDevices,
                                 kTuningStandard,         kSingleNoteChange, Low7(program),
                                 static_cast<BYTE>(count)};
        for (size_t key = first; key < first + count; ++key) {
            const double semitones = std::max(0.0, tuning.cents[key] / KeyTuning::kCentsPerKey);
            int semitone = static_cast<int>(std::floor(semitones));
            int fraction = static_cast<int>(std::lround((semitones - semitone) * kFractionSteps));
            // Rounding can reach a whole semitone: 60.99999 gives fraction 16384, which does not
            // fit in 14 bits and would go out as 0, almost a semitone flat. It becomes 61 with
            // fraction 0.
            if (fraction == kFractionSteps) {
                ++semitone;
                fraction = 0;
            }
            // Comes after the carry, which can itself lift the semitone to 128.
            if (semitone > kHighestSemitone || (semitone == kHighestSemitone && fraction > kHighestFraction)) {
                semitone = kHighestSemitone;
                fraction = kHighestFraction;
            }
            bytes.insert(bytes.end(),
                         {static_cast<BYTE>(key), static_cast<BYTE>(semitone), Low7(fraction >> 7), Low7(fraction)});
        }
        bytes.push_back(kEndOfExclusive);
        messages.push_back(std::move(bytes));
    }
    return messages;
}

std::vector<DWORD> TuningSelectMessages(BYTE program)
{
    std::vector<DWORD> messages;
    for (int channel = 0; channel < kMidiChannels; ++channel) {
        if (channel == kDrumChannel) {
            continue;
        }
        const BYTE status = static_cast<BYTE>(kControlChange | channel);
        for (const auto& [parameter, value] :
             {std::pair<BYTE, BYTE>{kTuningBankSelect, 0}, {kTuningProgramSelect, program}}) {
            // Data entry acts on the parameter selected last, so both halves of its number go
            // first.
            messages.push_back(PackShortMessage(status, kRpnMsb, 0));
            messages.push_back(PackShortMessage(status, kRpnLsb, parameter));
            messages.push_back(PackShortMessage(status, kDataEntry, Low7(value)));
        }
        // With no parameter selected, a later data entry on this channel cannot change the tuning
        // choice.
        messages.push_back(PackShortMessage(status, kRpnMsb, kNullParameter));
        messages.push_back(PackShortMessage(status, kRpnLsb, kNullParameter));
    }
    return messages;
}
