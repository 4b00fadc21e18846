#pragma once
// Where the view draws its texts and strip, and the size codes of DrawStatusText.
#include "base/Counts.h"
#include "platform/framework/Geometry.h"

struct TextPlace {
    int x;
    int y;
};

// DrawStatusText size codes: below 100 the font height itself; from 100 on, white behind the
// text and a tenth of the code as the height.
constexpr int kStatusTextSize = 12;
constexpr int kKeyLabelSize = 100;
constexpr int kLabelSizeFrom = 100;

// Status texts at fixed places.
constexpr TextPlace kNoteStatusPos{125, 106};
constexpr TextPlace kPedalStatusPos{5, 180};
constexpr TextPlace kModulationStatusPos{60, 180};
constexpr TextPlace kKeyHelpPos{14, 208};
constexpr TextPlace kHomepagePos{150, 232};
constexpr TextPlace kStopHintPos{10, 232};  // while the automatic performance plays
// Offsets from other parts of the view.
constexpr int kSpanTextX = 2;
constexpr int kSpanTextGap = 2;             // below the picture
constexpr TextPlace kKeyLabelOffset{3, 3};  // from a key's top left
constexpr int kGraphLabelIndent = 2;        // from the graph's left edge

// The play strip: 80 cells in one row, 16 keys of five cells' width below them.
constexpr int kStripLeft = 20;
constexpr int kCellWidth = 4;
constexpr int kRowHeight = 20;
constexpr int kKeyWidth = 5 * kCellWidth;

// The data line's marker, relative to the line's top.
constexpr int kMarkerDx = -7;
constexpr int kMarkerDy = -15;
constexpr const char* kMarker = "▼";

// The graph of the cell notes, at the view's right.
constexpr RECT kGraphBox{185, 54, 345, 105};

// Everything the view draws lies within this size: the scale graph's right edge, and the
// bottom of the lowest text lines (the homepage and the performance's Ctrl hint).
constexpr int kViewExtentWidth = kGraphBox.right;
constexpr int kViewExtentHeight = kHomepagePos.y + kStatusTextSize;
