/*
 * Maps a section's size level to its printer command and usable columns; a 48-column line holds 24
 * at level 3.
 */
#include "features/print_template/domain/models/print_size_helper.h"

int PrintSizeHelper::effectiveWidth(int sizeLevel, int width) {
    return sizeLevel == 3 ? width / 2 : width;
}

QString PrintSizeHelper::prefix(int sizeLevel) {
    switch (sizeLevel) {
        case 2:
            return QStringLiteral("\x1D\x21\x01");
        case 3:
            return QStringLiteral("\x1D\x21\x11");
        default:
            return {};
    }
}

QString PrintSizeHelper::reset() {
    // The zero is appended as its own character, making three in all.
    return QStringLiteral("\x1D\x21") + QChar(0);
}
