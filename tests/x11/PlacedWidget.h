#pragma once
// Where the X11 tests put their windows on a server of their own (no window manager moves them).
#include "platform/backend/WndWidget.h"

constexpr int kLeft = 100;
constexpr int kTop = 120;

// A widget for a test's top-level window, at that place with that size.
inline WndWidget* PlacedWidget(int width, int height)
{
    auto* widget = new WndWidget;
    widget->setGeometry(kLeft, kTop, width, height);
    return widget;
}
