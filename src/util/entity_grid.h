#pragma once

// The grid of record cards: its columns by the window's width in logical pixels (2 below 500, 3
// below 900, else 5), the gap between cells and the cells' width over height.
inline constexpr int entityGridSpacing = 10;
inline constexpr double entityGridCellAspectRatio = 0.85;

constexpr int entityGridCrossAxisCount(double windowWidth) {
    if (windowWidth < 500) return 2;
    if (windowWidth < 900) return 3;
    return 5;
}
