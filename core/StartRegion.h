#pragma once
// The picture region the view starts with and returns to on reset.

constexpr double kResetCenterX = -0.7454285;
constexpr double kResetCenterY = 0.113009;
constexpr double kResetSpan = 1.6;  // from the centre to the region's edge
constexpr int kResetHalf = 40;      // pixels from the centre to the picture's edge
constexpr int kResetMaxIter = 500;
