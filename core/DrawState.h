#pragma once
// What a paint of the view does, by m_nDrawState.

constexpr int kDrawFirstPaint = 0;  // the first paint is still to come: it sets everything up
constexpr int kDrawFull = 1;        // every paint is a full repaint
constexpr int kDrawPlayed = 2;      // after the automatic performance: a paint draws nothing
constexpr int kDrawPlaying = 3;     // while the automatic performance runs
