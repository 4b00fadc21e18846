#include "dialogs/VoiceTable.h"

// clang-format off
const char* const kVoiceTable[kVoiceCount] = {
    "  1 GrandPiano  ", "  7 Harpsichord ", " 11 MusicBox    ", " 13 Marinba     ", " 17 DrawOrgn    ",
    " 18 PercOrgn    ", " 19 RockOrgn    ", " 20 ChrchOrgn   ", " 22 Acordion    ", " 23 Harmnica    ",
    " 24 TangAcd    ",  " 25 NyronGiter ",  " 27 JazzGiter   ", " 41 Violin       ", " 42 Viola       ",
    " 43 Cello        ", " 46 Pizz.Str    ", " 47 Harp        ", " 48 Timpani     ", " 49 String1     ",
    " 56 Orch.Hit    ", " 57 Tranmpet ",    " 58 Trombone ",    " 59 Tuba         ", " 60 Mute.Trp    ",
    " 61 Fr.Horn     ", " 63 SynBras1  ",   " 69 Oboe        ", " 71 Bassoon     ", " 72 Clarinet    ",
    " 67 TenorSax   ",  " 73 Piccolo      ", " 74 Flute       ", " 78 Shakhch     ", " 87 Firth       ",
    " 99 Crystal     ", "105 Sitar       ", "106 Banjo       ", "107 Shamisen   ",  "116 WoodBlok ",
};
// clang-format on
