#include "dialogs/VoiceTable.h"

#include <QtGlobal>

// clang-format off
const char* const kVoiceTable[kVoiceCount] = {
    QT_TRANSLATE_NOOP("Voices", "  1 GrandPiano  "), QT_TRANSLATE_NOOP("Voices", "  7 Harpsichord "),
    QT_TRANSLATE_NOOP("Voices", " 11 MusicBox    "), QT_TRANSLATE_NOOP("Voices", " 13 Marinba     "),
    QT_TRANSLATE_NOOP("Voices", " 17 DrawOrgn    "), QT_TRANSLATE_NOOP("Voices", " 18 PercOrgn    "),
    QT_TRANSLATE_NOOP("Voices", " 19 RockOrgn    "), QT_TRANSLATE_NOOP("Voices", " 20 ChrchOrgn   "),
    QT_TRANSLATE_NOOP("Voices", " 22 Acordion    "), QT_TRANSLATE_NOOP("Voices", " 23 Harmnica    "),
    QT_TRANSLATE_NOOP("Voices", " 24 TangAcd    "), QT_TRANSLATE_NOOP("Voices", " 25 NyronGiter "),
    QT_TRANSLATE_NOOP("Voices", " 27 JazzGiter   "), QT_TRANSLATE_NOOP("Voices", " 41 Violin       "),
    QT_TRANSLATE_NOOP("Voices", " 42 Viola       "), QT_TRANSLATE_NOOP("Voices", " 43 Cello        "),
    QT_TRANSLATE_NOOP("Voices", " 46 Pizz.Str    "), QT_TRANSLATE_NOOP("Voices", " 47 Harp        "),
    QT_TRANSLATE_NOOP("Voices", " 48 Timpani     "), QT_TRANSLATE_NOOP("Voices", " 49 String1     "),
    QT_TRANSLATE_NOOP("Voices", " 56 Orch.Hit    "), QT_TRANSLATE_NOOP("Voices", " 57 Tranmpet "),
    QT_TRANSLATE_NOOP("Voices", " 58 Trombone "),  QT_TRANSLATE_NOOP("Voices", " 59 Tuba         "),
    QT_TRANSLATE_NOOP("Voices", " 60 Mute.Trp    "), QT_TRANSLATE_NOOP("Voices", " 61 Fr.Horn     "),
    QT_TRANSLATE_NOOP("Voices", " 63 SynBras1  "), QT_TRANSLATE_NOOP("Voices", " 69 Oboe        "),
    QT_TRANSLATE_NOOP("Voices", " 71 Bassoon     "), QT_TRANSLATE_NOOP("Voices", " 72 Clarinet    "),
    QT_TRANSLATE_NOOP("Voices", " 67 TenorSax   "), QT_TRANSLATE_NOOP("Voices", " 73 Piccolo      "),
    QT_TRANSLATE_NOOP("Voices", " 74 Flute       "), QT_TRANSLATE_NOOP("Voices", " 78 Shakhch     "),
    QT_TRANSLATE_NOOP("Voices", " 87 Firth       "), QT_TRANSLATE_NOOP("Voices", " 99 Crystal     "),
    QT_TRANSLATE_NOOP("Voices", "105 Sitar       "), QT_TRANSLATE_NOOP("Voices", "106 Banjo       "),
    QT_TRANSLATE_NOOP("Voices", "107 Shamisen   "), QT_TRANSLATE_NOOP("Voices", "116 WoodBlok "),
};
// clang-format on
