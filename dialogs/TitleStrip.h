#pragma once
// The coloured strip with a white title across the top of the effect and voice dialogs.
#include "platform/framework/DC.h"

// Fills the strip across the client width and writes the title on it.
void DrawTitleStrip(CDC& dc, CRect client, COLORREF stripColor, const char* title);
