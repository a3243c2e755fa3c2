#include "util/qr_code.h"

#include <array>
#include <cstdlib>
#include <limits>

namespace QrCodeTables {

// Level M, versions 1 to 40: error-correction codewords per block, and the number of blocks.
constexpr std::array<int, 41> ecPerBlockM = {0,  10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22,
                                             24, 24, 28, 28, 26, 26, 26, 26, 28, 28, 28, 28, 28, 28,
                                             28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28};
constexpr std::array<int, 41> blocksM = {0,  1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,
                                         9,  10, 10, 11, 13, 14, 16, 17, 17, 18, 20, 21, 23, 25,
                                         26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49};

// The modules left for data and error correction once the function patterns are drawn.
int rawDataModules(int version) {
    int result = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int align = version / 7 + 2;
        result -= (25 * align - 10) * align - 55;
        if (version >= 7) result -= 36;
    }
    return result;
}

int totalCodewords(int version) {
    return rawDataModules(version) / 8;
}

int dataCodewords(int version) {
    return totalCodewords(version) -
           ecPerBlockM[std::size_t(version)] * blocksM[std::size_t(version)];
}

// The centres of the alignment patterns along one axis.
std::vector<int> alignmentPositions(int version) {
    if (version == 1) return {};
    const int count = version / 7 + 2;
    const int size = 17 + 4 * version;
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    std::vector<int> out(static_cast<std::size_t>(count));
    out[0] = 6;
    int position = size - 7;
    for (int i = count - 1; i >= 1; --i, position -= step) out[std::size_t(i)] = position;
    return out;
}

// GF(256) with the polynomial x^8 + x^4 + x^3 + x^2 + 1.
int gfMultiply(int a, int b) {
    int result = 0;
    for (int i = 7; i >= 0; --i) {
        result = (result << 1) ^ ((result >> 7) * 0x11D);
        result ^= ((b >> i) & 1) * a;
    }
    return result & 0xFF;
}

// Bits appended most significant first.
class BitBuffer final {
public:
    void append(unsigned value, int count) {
        for (int i = count - 1; i >= 0; --i) _bits.push_back(((value >> i) & 1U) != 0);
    }
    std::size_t size() const { return _bits.size(); }
    QByteArray bytes() const {
        QByteArray out(qsizetype(_bits.size() / 8), '\0');
        for (std::size_t i = 0; i < _bits.size(); ++i)
            if (_bits[i]) out[qsizetype(i / 8)] = char(out[qsizetype(i / 8)] | (0x80 >> (i % 8)));
        return out;
    }

private:
    std::vector<bool> _bits;
};

// The data codewords of the bytes at a version: mode, count, bytes, terminator and padding.
QByteArray dataCodewordsOf(const QByteArray& data, int version) {
    const int capacityBits = dataCodewords(version) * 8;
    BitBuffer bits;
    bits.append(0x4, 4);
    bits.append(unsigned(data.size()), version <= 9 ? 8 : 16);
    for (char byte : data) bits.append(static_cast<unsigned char>(byte), 8);
    bits.append(0, int(std::min<std::size_t>(4, std::size_t(capacityBits) - bits.size())));
    bits.append(0, int((8 - bits.size() % 8) % 8));
    for (unsigned pad = 0xEC; bits.size() < std::size_t(capacityBits); pad ^= 0xEC ^ 0x11)
        bits.append(pad, 8);
    return bits.bytes();
}

// The data split into blocks, each with its error correction, interleaved as the symbol holds them.
QByteArray interleaved(const QByteArray& data, int version) {
    const int blocks = blocksM[std::size_t(version)];
    const int ecCount = ecPerBlockM[std::size_t(version)];
    const int total = totalCodewords(version);
    const int shortBlocks = blocks - total % blocks;
    const int shortData = total / blocks - ecCount;
    std::vector<QByteArray> dataBlocks;
    std::vector<QByteArray> ecBlocks;
    qsizetype at = 0;
    for (int i = 0; i < blocks; ++i) {
        const int length = shortData + (i < shortBlocks ? 0 : 1);
        dataBlocks.push_back(data.mid(at, length));
        ecBlocks.push_back(QrCode::reedSolomon(dataBlocks.back(), ecCount));
        at += length;
    }
    QByteArray out;
    out.reserve(total);
    for (int i = 0; i <= shortData; ++i)
        for (const QByteArray& block : dataBlocks)
            if (i < block.size()) out.append(block[i]);
    for (int i = 0; i < ecCount; ++i)
        for (const QByteArray& block : ecBlocks) out.append(block[i]);
    return out;
}

bool maskHits(int mask, int y, int x) {
    switch (mask) {
        case 0:
            return (y + x) % 2 == 0;
        case 1:
            return y % 2 == 0;
        case 2:
            return x % 3 == 0;
        case 3:
            return (y + x) % 3 == 0;
        case 4:
            return (y / 2 + x / 3) % 2 == 0;
        case 5:
            return (y * x) % 2 + (y * x) % 3 == 0;
        case 6:
            return ((y * x) % 2 + (y * x) % 3) % 2 == 0;
        default:
            return ((y + x) % 2 + (y * x) % 3) % 2 == 0;
    }
}

// Rules 1 and 3 along one line of modules: runs of five or more, and the finder-like pattern
// dark-light-dark-dark-dark-light-dark in the ratio 1:1:3:1:1 with four light modules before or
// after it (outside the symbol counts as light: the quiet zone).
int linePenalty(const std::vector<bool>& line) {
    std::vector<std::pair<bool, int>> runs;
    for (bool dark : line) {
        if (!runs.empty() && runs.back().first == dark)
            ++runs.back().second;
        else
            runs.push_back({dark, 1});
    }
    int penalty = 0;
    for (const auto& run : runs)
        if (run.second >= 5) penalty += 3 + run.second - 5;
    constexpr int outside = std::numeric_limits<int>::max() / 2;
    const auto lightBefore = [&](std::size_t i) {
        if (i == 0) return outside;
        return runs[i - 1].first ? 0 : runs[i - 1].second + (i == 1 ? outside : 0);
    };
    const auto lightAfter = [&](std::size_t i) {
        if (i + 1 >= runs.size()) return outside;
        return runs[i + 1].first ? 0 : runs[i + 1].second + (i + 2 == runs.size() ? outside : 0);
    };
    for (std::size_t i = 2; i + 2 < runs.size(); ++i) {
        if (!runs[i].first || runs[i].second % 3 != 0) continue;
        const int n = runs[i].second / 3;
        if (runs[i - 2].second != n || runs[i - 1].second != n || runs[i + 1].second != n ||
            runs[i + 2].second != n)
            continue;
        if (lightBefore(i - 2) >= 4 * n || lightAfter(i + 2) >= 4 * n) penalty += 40;
    }
    return penalty;
}

}  // namespace QrCodeTables

QrCode::QrCode(int version, int size)
    : _version(version),
      _size(size),
      _modules(std::size_t(size * size)),
      _function(std::size_t(size * size)) {}

std::optional<QrCode> QrCode::encodeBytes(const QByteArray& data) {
    return encodeBytes(data, -1);
}

std::optional<QrCode> QrCode::encodeBytes(const QByteArray& data, int mask) {
    int version = 1;
    for (;; ++version) {
        if (version > 40) return std::nullopt;
        const qint64 bits = 4 + (version <= 9 ? 8 : 16) + 8 * qint64(data.size());
        if (data.size() < (1 << 16) && bits <= QrCodeTables::dataCodewords(version) * 8) break;
    }
    QrCode code(version, 17 + 4 * version);
    code.drawFunctionPatterns();
    code.placeData(
        QrCodeTables::interleaved(QrCodeTables::dataCodewordsOf(data, version), version));
    if (mask < 0 || mask > 7) {
        int best = std::numeric_limits<int>::max();
        for (int candidate = 0; candidate < 8; ++candidate) {
            code.applyMask(candidate);
            code.drawFormat(candidate);
            const int score = code.penalty();
            if (score < best) {
                best = score;
                mask = candidate;
            }
            code.applyMask(candidate);  // a mask is its own inverse
        }
    }
    code.applyMask(mask);
    code.drawFormat(mask);
    code._mask = mask;
    return code;
}

int QrCode::formatBits(int mask) {
    const int data = (0b00 << 3) | mask;  // level M is 00
    int remainder = data;
    for (int i = 0; i < 10; ++i) remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
    return ((data << 10) | (remainder & 0x3FF)) ^ 0x5412;
}

int QrCode::versionBits(int version) {
    int remainder = version;
    for (int i = 0; i < 12; ++i) remainder = (remainder << 1) ^ ((remainder >> 11) * 0x1F25);
    return (version << 12) | (remainder & 0xFFF);
}

QByteArray QrCode::reedSolomon(const QByteArray& data, int ecCount) {
    // The generator (x - α^0)(x - α^1)…(x - α^(ecCount-1)), leading coefficient left out.
    std::vector<int> generator(std::size_t(ecCount), 0);
    generator[std::size_t(ecCount - 1)] = 1;
    int root = 1;
    for (int i = 0; i < ecCount; ++i) {
        for (std::size_t j = 0; j < generator.size(); ++j) {
            generator[j] = QrCodeTables::gfMultiply(generator[j], root);
            if (j + 1 < generator.size()) generator[j] ^= generator[j + 1];
        }
        root = QrCodeTables::gfMultiply(root, 0x02);
    }
    std::vector<int> remainder(std::size_t(ecCount), 0);
    for (char byte : data) {
        const int factor = static_cast<unsigned char>(byte) ^ remainder[0];
        remainder.erase(remainder.begin());
        remainder.push_back(0);
        for (std::size_t j = 0; j < remainder.size(); ++j)
            remainder[j] ^= QrCodeTables::gfMultiply(generator[j], factor);
    }
    QByteArray out;
    for (int value : remainder) out.append(char(value));
    return out;
}

void QrCode::setFunction(int y, int x, bool dark) {
    _modules[std::size_t(y * _size + x)] = dark;
    _function[std::size_t(y * _size + x)] = true;
}

void QrCode::drawFinder(int cy, int cx) {
    // The 7×7 finder with its light separator, clipped at the symbol's edge.
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const int y = cy + dy;
            const int x = cx + dx;
            if (y < 0 || y >= _size || x < 0 || x >= _size) continue;
            const int ring = std::max(std::abs(dy), std::abs(dx));
            setFunction(y, x, ring != 2 && ring != 4);
        }
}

void QrCode::drawAlignment(int cy, int cx) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            setFunction(cy + dy, cx + dx, std::max(std::abs(dy), std::abs(dx)) != 1);
}

void QrCode::drawFunctionPatterns() {
    for (int i = 0; i < _size; ++i) {
        setFunction(6, i, i % 2 == 0);
        setFunction(i, 6, i % 2 == 0);
    }
    drawFinder(3, 3);
    drawFinder(3, _size - 4);
    drawFinder(_size - 4, 3);
    const std::vector<int> positions = QrCodeTables::alignmentPositions(_version);
    const std::size_t count = positions.size();
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < count; ++j) {
            const bool underFinder =
                (i == 0 && j == 0) || (i == 0 && j == count - 1) || (i == count - 1 && j == 0);
            if (!underFinder) drawAlignment(positions[i], positions[j]);
        }
    drawFormat(0);  // reserves the format areas; drawn again once the mask is known
    drawVersion();
}

void QrCode::drawFormat(int mask) {
    const int bits = formatBits(mask);
    const auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
    for (int i = 0; i <= 5; ++i) setFunction(i, 8, bit(i));
    setFunction(7, 8, bit(6));
    setFunction(8, 8, bit(7));
    setFunction(8, 7, bit(8));
    for (int i = 9; i < 15; ++i) setFunction(8, 14 - i, bit(i));
    for (int i = 0; i < 8; ++i) setFunction(8, _size - 1 - i, bit(i));
    for (int i = 8; i < 15; ++i) setFunction(_size - 15 + i, 8, bit(i));
    setFunction(_size - 8, 8, true);  // the dark module
}

void QrCode::drawVersion() {
    if (_version < 7) return;
    const int bits = versionBits(_version);
    for (int i = 0; i < 18; ++i) {
        const bool dark = ((bits >> i) & 1) != 0;
        const int a = _size - 11 + i % 3;
        const int b = i / 3;
        setFunction(b, a, dark);
        setFunction(a, b, dark);
    }
}

void QrCode::placeData(const QByteArray& codewords) {
    const qint64 totalBits = qint64(codewords.size()) * 8;
    qint64 i = 0;
    for (int right = _size - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5;
        const bool upward = ((right + 1) & 2) == 0;
        for (int vert = 0; vert < _size; ++vert) {
            const int y = upward ? _size - 1 - vert : vert;
            for (int j = 0; j < 2; ++j) {
                const int x = right - j;
                if (_function[std::size_t(y * _size + x)] || i >= totalBits) continue;
                const auto byte = static_cast<unsigned char>(codewords[qsizetype(i / 8)]);
                _modules[std::size_t(y * _size + x)] = ((byte >> (7 - i % 8)) & 1) != 0;
                ++i;
            }
        }
    }
}

void QrCode::applyMask(int mask) {
    for (int y = 0; y < _size; ++y)
        for (int x = 0; x < _size; ++x) {
            const std::size_t at = std::size_t(y * _size + x);
            if (!_function[at] && QrCodeTables::maskHits(mask, y, x)) _modules[at] = !_modules[at];
        }
}

int QrCode::penalty() const {
    int result = 0;
    std::vector<bool> line(static_cast<std::size_t>(_size));
    for (int y = 0; y < _size; ++y) {
        for (int x = 0; x < _size; ++x) line[std::size_t(x)] = module(y, x);
        result += QrCodeTables::linePenalty(line);
    }
    for (int x = 0; x < _size; ++x) {
        for (int y = 0; y < _size; ++y) line[std::size_t(y)] = module(y, x);
        result += QrCodeTables::linePenalty(line);
    }
    int dark = 0;
    for (int y = 0; y < _size; ++y)
        for (int x = 0; x < _size; ++x) {
            if (module(y, x)) ++dark;
            if (y + 1 < _size && x + 1 < _size) {
                const bool c = module(y, x);
                if (c == module(y, x + 1) && c == module(y + 1, x) && c == module(y + 1, x + 1))
                    result += 3;
            }
        }
    const int total = _size * _size;
    result += std::abs(dark * 20 - total * 10) / total * 10;
    return result;
}
