#pragma once
// The texts of the guide: the title page's two blocks and the eight help pages, line by line.
#include <vector>

#include "base/WinTypes.h"

constexpr COLORREF kGuideTextColor = RGB(0, 0, 0);
constexpr int kGuideLineStep = 15;

struct GuideLine {
    const char* text;
    COLORREF color = kGuideTextColor;
    int lead = kGuideLineStep;  // pixels from the previous line's top
    bool link = false;          // the homepage URL follows the text, underlined
};

struct GuidePage {
    const char* heading;
    std::vector<GuideLine> lines;
};

constexpr int kGuideTitlePage = 0;
constexpr int kGuidePages = 8;  // the help pages, 1 to 8 after the title page
// Page 3's note and the link on page 8.
constexpr COLORREF kGuideBlue = RGB(0, 0, 200);

// The context of the guide's texts in the catalogues.
constexpr const char* kGuideContext = "Guide";

extern const char* const kTitleHeading;
extern const char* const kTitleBody;
// Help page 1 to 8.
const GuidePage& GuidePageText(int page);
