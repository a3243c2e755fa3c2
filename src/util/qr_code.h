#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

// A QR code symbol of bytes encoded in byte mode at error-correction level M, in the smallest
// version that holds them, drawn by libqrencode with the mask it chooses. Printers and screens
// scan the same matrix, so the choice of mode is fixed: a mode-optimising encoder could pick
// numeric or alphanumeric segments, which some readers of fiscal codes reject.
class QrCode final {
public:
    // None when the bytes do not fit version 40 at level M (2,331 bytes at most), when there are
    // no bytes (the library makes no symbol of nothing) or when the library fails.
    static std::optional<QrCode> encodeBytes(const QByteArray& data);

    int version() const { return _version; }
    // Modules per side: 17 + 4 × version.
    int size() const { return _size; }
    // Row y, column x, from the top left; no quiet zone.
    bool isDark(int y, int x) const { return _modules[std::size_t(y * _size + x)]; }

private:
    QrCode(int version, int size, std::vector<bool> modules);

    int _version = 1;
    int _size = 21;
    std::vector<bool> _modules;
};
