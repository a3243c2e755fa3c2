#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

// A QR code symbol (ISO/IEC 18004) of bytes encoded in byte mode at error-correction level M, in
// the smallest version that holds them. Printers and screens scan the same matrix, so the choice of
// mode is fixed: a mode-optimising encoder could pick numeric or alphanumeric segments, which some
// readers of fiscal codes reject.
class QrCode final {
public:
    // None when the bytes do not fit version 40 at level M (2,331 bytes at most).
    static std::optional<QrCode> encodeBytes(const QByteArray& data);
    // As above with the mask given (0 to 7) instead of chosen by the penalty rules.
    static std::optional<QrCode> encodeBytes(const QByteArray& data, int mask);

    int version() const { return _version; }
    int mask() const { return _mask; }
    // Modules per side: 17 + 4 × version.
    int size() const { return _size; }
    // Row y, column x, from the top left; no quiet zone.
    bool isDark(int y, int x) const { return _modules[std::size_t(y * _size + x)]; }

    // The building blocks, open for their own tests.
    // The 15 format bits of level M with a mask, masked with 101010000010010.
    static int formatBits(int mask);
    // The 18 version bits of versions 7 and up.
    static int versionBits(int version);
    // The error-correction codewords of one block.
    static QByteArray reedSolomon(const QByteArray& data, int ecCount);
    // The penalty of the standard's four rules for the matrix as it stands.
    int penalty() const;

private:
    QrCode(int version, int size);

    void drawFunctionPatterns();
    void drawFinder(int cy, int cx);
    void drawAlignment(int cy, int cx);
    void drawFormat(int mask);
    void drawVersion();
    void placeData(const QByteArray& codewords);
    void applyMask(int mask);
    void setFunction(int y, int x, bool dark);
    bool module(int y, int x) const { return _modules[std::size_t(y * _size + x)]; }

    int _version = 1;
    int _size = 21;
    int _mask = 0;
    std::vector<bool> _modules;
    std::vector<bool> _function;
};
