/*
 * Builds printer raster blocks, either from a picture or from a shop front drawn in code. Both
 * roads begin with rasterHeader and append rows padded to whole bytes, so the sizes in the header
 * must match the data that follows. The drawn icon is made once and then reused.
 */
#include "features/printer/helpers/windows_print_helper_common.h"

#include <QImage>

#include <cmath>
#include <vector>

namespace {

constexpr int iconWidth = 160;
constexpr int iconHeight = 113;

// Pure red gives 76.245, rounded to 76, and is black; pure green gives 149.685, rounded to 150,
// and stays white. A fully transparent pixel stored as zeros prints black.
bool isBlack(QRgb pixel) {
    const double grey = 0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel);
    return std::lround(grey) < 128;
}

// The explicit length 9 keeps the closing zero byte, which a plain C string would drop. Sizes go
// low byte first: 300 rows become 44, 1. Two bytes hold at most 65535.
QByteArray rasterHeader(int bytesPerRow, int rows) {
    QByteArray header("\x1B\x40\x1B\x61\x01\x1D\x76\x30\x00", 9);
    header += static_cast<char>(bytesPerRow & 0xFF);
    header += static_cast<char>((bytesPerRow >> 8) & 0xFF);
    header += static_cast<char>(rows & 0xFF);
    header += static_cast<char>((rows >> 8) & 0xFF);
    return header;
}

// The store front of the built-in icon, drawn in filled rectangles on a dot grid.
class DotGrid final {
public:
    DotGrid(int width, int height) : _width(width), _height(height), _dots(width * height, false) {}

    // Parts outside the grid are clipped, so no index leaves _dots. Passing false for black clears
    // dots.
    void fill(int x, int y, int w, int h, bool black = true) {
        for (int row = std::max(0, y); row < std::min(_height, y + h); ++row)
            for (int col = std::max(0, x); col < std::min(_width, x + w); ++col)
                _dots[static_cast<size_t>(row * _width + col)] = black;
    }
    // The border lies inside the w by h box.
    void frame(int x, int y, int w, int h, int thickness) {
        fill(x, y, w, thickness);
        fill(x, y + h - thickness, w, thickness);
        fill(x, y, thickness, h);
        fill(x + w - thickness, y, thickness, h);
    }
    // A width of 160 gives 20 bytes per row. The dot in column 10 is bit 0x20 of byte 1.
    QByteArray packed() const {
        const int bytesPerRow = (_width + 7) / 8;
        QByteArray bytes(bytesPerRow * _height, '\0');
        for (int row = 0; row < _height; ++row)
            for (int col = 0; col < _width; ++col)
                if (_dots[static_cast<size_t>(row * _width + col)])
                    bytes[row * bytesPerRow + col / 8] =
                        static_cast<char>(bytes[row * bytesPerRow + col / 8] | (0x80 >> (col % 8)));
        return bytes;
    }

private:
    int _width;
    int _height;
    std::vector<bool> _dots;
};

QByteArray drawStoreFront() {
    DotGrid grid(iconWidth, iconHeight);
    // Roof line and the striped awning, scalloped along its lower edge.
    grid.fill(8, 4, 144, 6);
    // Eight stripes of 18 dots run from 8 to 152, the same span as the roof line.
    for (int stripe = 0; stripe < 8; ++stripe) {
        const int x = 8 + stripe * 18;
        grid.frame(x, 10, 18, 22, 2);
        if (stripe % 2 == 0) grid.fill(x, 10, 18, 22);
        // Odd stripes pass false, which leaves these dots white, so the lower edge alternates.
        grid.fill(x + 3, 32, 12, 4, stripe % 2 == 0);
    }
    // The walls, from the awning down to the pavement.
    grid.fill(14, 36, 4, 70);
    grid.fill(142, 36, 4, 70);
    // The sign board over the window.
    grid.frame(46, 40, 68, 12, 2);
    grid.fill(52, 45, 56, 2);
    // The shop window with its panes, at the left.
    grid.frame(24, 58, 62, 34, 3);
    grid.fill(54, 58, 3, 34);
    grid.fill(24, 74, 62, 2);
    // The door, with its glass and handle, at the right.
    grid.frame(98, 58, 36, 48, 3);
    grid.frame(104, 64, 24, 18, 2);
    grid.fill(123, 88, 5, 5);
    // The pavement.
    grid.fill(4, 106, 152, 5);
    return grid.packed();
}

}  // namespace

QByteArray rasterBlockFromImage(const QImage& image) {
    // The 32-bit format lets the loop below read scan lines as QRgb, whatever format came in.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    const int width = source.width();
    const int height = source.height();
    const int bytesPerRow = (width + 7) / 8;
    QByteArray block = rasterHeader(bytesPerRow, height);
    const qsizetype start = block.size();
    // Zero filling makes the dots white at first, including the padding bits when the width is no
    // multiple of 8.
    block.resize(start + static_cast<qsizetype>(bytesPerRow) * height, '\0');
    char* raster = block.data() + start;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (isBlack(line[x]))
                raster[y * bytesPerRow + x / 8] =
                    static_cast<char>(raster[y * bytesPerRow + x / 8] | (0x80 >> (x % 8)));
    }
    return block;
}

QByteArray getStoreIconBytes() {
    static const QByteArray icon = [] {
        QByteArray block = rasterHeader((iconWidth + 7) / 8, iconHeight);
        block += drawStoreFront();
        // Length 3 again keeps the zero byte, without which the alignment command would be
        // incomplete.
        block += QByteArray("\x1B\x61\x00", 3);
        return block;
    }();
    return icon;
}
