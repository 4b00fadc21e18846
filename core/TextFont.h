#pragma once
// The face every text of the view and its dialogs is written in: a proportional Gothic of the
// Japanese character set (family 0x32: modern, variable pitch, the face left to the system), at
// the height, weight and slant asked for.
#include "platform/framework/Font.h"

inline void CreateTextFont(CFont& font, int height, int weight = FW_NORMAL, BOOL italic = FALSE)
{
    font.CreateFont(height, 0, 0, 0, weight, italic, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_MODERN, nullptr);
}
