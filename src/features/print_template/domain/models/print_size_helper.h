#pragma once

#include <QString>

// The character sizes of a template section as printer commands (GS ! n).
class PrintSizeHelper final {
public:
    PrintSizeHelper() = delete;

    // The columns a section of that level may fill: half the width (rounded down) at level 3, the
    // width otherwise.
    static int effectiveWidth(int sizeLevel, int width);
    // What goes before each line of a section: 1D 21 01 at level 2, 1D 21 11 at level 3, nothing
    // at any other level.
    static QString prefix(int sizeLevel);
    // What ends a line that carries a prefix: 1D 21 00, normal size again.
    static QString reset();
};
