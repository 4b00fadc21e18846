// The modulation modes of the M and B keys.
#include "core/Modulator.h"

#include "base/Counts.h"

namespace {

// One pitch class over the eight octaves that are shifted; notes outside stay.
enum NoteSet { kSetF, kSetC, kSetG, kSetB, kSetE, kSetCount };
constexpr int kOctaves = 8;
constexpr int kNoteSets[kSetCount][kOctaves] = {
    {17, 29, 41, 53, 65, 77, 89, 101},  // F
    {12, 24, 36, 48, 60, 72, 84, 96},   // C
    {19, 31, 43, 55, 67, 79, 91, 103},  // G
    {11, 23, 35, 47, 59, 71, 83, 95},   // B
    {16, 28, 40, 52, 64, 76, 88, 100},  // E
};

struct SetShift {
    NoteSet set;
    int nDelta;
};
struct ModeRule {
    int nShifts;
    SetShift aShift[3];
};
constexpr ModeRule kModeRules[kModulationCount] = {
    {0, {}},
    {2, {{kSetF, +1}, {kSetC, +1}}},               // F sharp, C sharp
    {2, {{kSetB, -1}, {kSetE, -1}}},               // B flat, E flat
    {3, {{kSetF, +1}, {kSetC, +1}, {kSetG, +1}}},  // F sharp, C sharp, G sharp
};

bool InSet(NoteSet set, int note)
{
    for (int octave = 0; octave < kOctaves; ++octave) {
        if (kNoteSets[set][octave] == note) {
            return true;
        }
    }
    return false;
}

// No note lies in two sets, so the first matching set decides.
int Modulated(const ModeRule& rule, int note)
{
    for (int s = 0; s < rule.nShifts; ++s) {
        if (InSet(rule.aShift[s].set, note)) {
            return note + rule.aShift[s].nDelta;
        }
    }
    return note;
}

}  // namespace

BEGIN_MESSAGE_MAP(CModulator, CWnd)
END_MESSAGE_MAP()

CModulator::~CModulator() = default;

void CModulator::ModulateNotes(int nMode, int* anCellNote, int* anKeyNote, const int* anBaseCellNote,
                               const int* anBaseKeyNote)
{
    for (int i = 0; i < kCellCount; ++i) {
        anCellNote[i] = anBaseCellNote[i];
    }
    for (int j = 0; j < kKeyCount; ++j) {
        anKeyNote[j] = anBaseKeyNote[j];
    }
    if (nMode < 0 || nMode >= kModulationCount) {
        return;
    }
    const ModeRule& rule = kModeRules[nMode];
    for (int i = 0; i < kCellCount; ++i) {
        anCellNote[i] = Modulated(rule, anCellNote[i]);
    }
    for (int j = 0; j < kKeyCount; ++j) {
        anKeyNote[j] = Modulated(rule, anKeyNote[j]);
    }
}
