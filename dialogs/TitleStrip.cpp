/*
 * Fills a band 28 pixels high and writes the title over it.
 */
#include "dialogs/TitleStrip.h"

namespace {

constexpr COLORREF kTitleColor = RGB(255, 255, 255);
constexpr int kStripHeight = 28;
constexpr POINT kTitlePos{8, 7};

}  // namespace

void DrawTitleStrip(CDC& dc, CRect client, COLORREF stripColor, const char* title)
{
    // The rectangle is a copy; the caller's keeps its height.
    client.bottom = kStripHeight;
    dc.FillSolidRect(&client, stripColor);
    dc.SetTextColor(kTitleColor);
    dc.TextOut(kTitlePos.x, kTitlePos.y, title);
}
