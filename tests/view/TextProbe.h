#pragma once
// Checks an opaque line of status text on a view's surface against the same text drawn with the
// same font request on a scratch surface: text, place, height and both colours at once.
#include <gtest/gtest.h>

#include "platform/backend/Surface.h"
#include "platform/framework/DC.h"

inline testing::AssertionResult TextShownAt(const Surface& shown, int x, int y, const CString& text, int height,
                                            COLORREF textColor, COLORREF backColor)
{
    Surface scratch(shown.Width(), shown.Height(), RGB(1, 2, 3));
    CDC dc(&scratch);
    CFont font;
    font.CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_MODERN, nullptr);
    dc.SelectObject(&font);
    dc.SetTextColor(textColor);
    dc.SetBkColor(backColor);
    dc.SetBkMode(OPAQUE);
    dc.TextOut(x, y, text);
    const CSize extent = dc.GetTextExtent(text);
    if (extent.cy != height)
        return testing::AssertionFailure() << "the font gives a cell of " << extent.cy;
    if (!shown.Contains(x, y) || !shown.Contains(x + extent.cx - 1, y + extent.cy - 1))
        return testing::AssertionFailure() << "\"" << text.str() << "\" does not fit on the surface";
    for (int py = y; py < y + extent.cy; ++py) {
        for (int px = x; px < x + extent.cx; ++px) {
            if (shown.Pixel(px, py) != scratch.Pixel(px, py))
                return testing::AssertionFailure()
                       << "\"" << text.str() << "\" differs at (" << px << ", " << py << "): " << std::hex
                       << shown.Pixel(px, py) << " instead of " << scratch.Pixel(px, py);
        }
    }
    return testing::AssertionSuccess();
}
