#include <QtTest>

#include <algorithm>
#include <array>
#include <numeric>

#include "util/qr_code.h"

namespace QrCodeTest {

namespace {

// The format words of level M for masks 0 to 7, as the standard's table gives them (already
// masked with 101010000010010).
constexpr std::array<int, 8> formatWordsOfLevelM = {
    0b101010000010010, 0b101000100100101, 0b101111001111100, 0b101101101001011,
    0b100010111111001, 0b100000011001110, 0b100111110010111, 0b100101010100000};

// The 15 format bits as the symbol holds them around the top-left finder.
int formatAroundTopLeft(const QrCode& code) {
    int bits = 0;
    for (int i = 0; i <= 5; ++i) bits |= int(code.isDark(i, 8)) << i;
    bits |= int(code.isDark(7, 8)) << 6;
    bits |= int(code.isDark(8, 8)) << 7;
    bits |= int(code.isDark(8, 7)) << 8;
    for (int i = 9; i < 15; ++i) bits |= int(code.isDark(8, 14 - i)) << i;
    return bits;
}

// The copy split between the other two finders.
int formatBesideOtherFinders(const QrCode& code) {
    const int n = code.size();
    int bits = 0;
    for (int i = 0; i < 8; ++i) bits |= int(code.isDark(8, n - 1 - i)) << i;
    for (int i = 8; i < 15; ++i) bits |= int(code.isDark(n - 15 + i, 8)) << i;
    return bits;
}

// The mask a reader finds in the format areas: -1 when the two copies differ or the word is not
// one of level M.
int maskOf(const QrCode& code) {
    const int word = formatAroundTopLeft(code);
    if (formatBesideOtherFinders(code) != word) return -1;
    const auto found = std::find(formatWordsOfLevelM.begin(), formatWordsOfLevelM.end(), word);
    return found == formatWordsOfLevelM.end() ? -1 : int(found - formatWordsOfLevelM.begin());
}

bool finderAt(const QrCode& code, int top, int left) {
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const int ring = std::max(std::abs(y - 3), std::abs(x - 3));
            if (code.isDark(top + y, left + x) != (ring != 2)) return false;
        }
    return true;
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

// GF(256) with the polynomial x^8 + x^4 + x^3 + x^2 + 1, as the symbol's error correction uses.
int gfMultiply(int a, int b) {
    int result = 0;
    for (int i = 7; i >= 0; --i) {
        result = (result << 1) ^ ((result >> 7) * 0x11D);
        result ^= ((b >> i) & 1) * a;
    }
    return result & 0xFF;
}

// A block with its error correction is a code word exactly when the polynomial of its bytes
// vanishes at α^0 … α^(ecCount-1); a reader checks that before trusting the data.
bool syndromesVanish(const QByteArray& block, int ecCount) {
    int root = 1;
    for (int i = 0; i < ecCount; ++i, root = gfMultiply(root, 0x02)) {
        int value = 0;
        for (char byte : block) value = gfMultiply(value, root) ^ static_cast<unsigned char>(byte);
        if (value != 0) return false;
    }
    return true;
}

// The symbol read back as a reader would: every module outside the function patterns (finders
// with their separators, timing lines, alignment patterns at the standard's centres, format and
// version areas), in the two-column zigzag from the bottom right, the mask found in the format
// area taken off; then the codewords split back into their blocks.
struct Blocks {
    QList<QByteArray> data;
    QList<QByteArray> ec;
};

Blocks blocksOf(const QrCode& code, int mask, const QList<int>& centres,
                const QList<int>& dataLengths, int ecCount) {
    const int n = code.size();
    const auto reserved = [&](int y, int x) {
        if ((y < 9 && x < 9) || (y < 9 && x >= n - 8) || (y >= n - 8 && x < 9)) return true;
        if (y == 6 || x == 6) return true;
        if (code.version() >= 7 &&
            ((y < 6 && x >= n - 11 && x < n - 8) || (x < 6 && y >= n - 11 && y < n - 8)))
            return true;
        for (int cy : centres)
            for (int cx : centres) {
                const bool underFinder = (cy == 6 && cx == 6) ||
                                         (cy == 6 && cx == centres.last()) ||
                                         (cy == centres.last() && cx == 6);
                if (!underFinder && std::abs(y - cy) <= 2 && std::abs(x - cx) <= 2) return true;
            }
        return false;
    };
    QByteArray stream;
    int bit = 0;
    for (int right = n - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5;
        const bool upward = ((right + 1) & 2) == 0;
        for (int step = 0; step < n; ++step) {
            const int y = upward ? n - 1 - step : step;
            for (int x = right; x > right - 2; --x) {
                if (reserved(y, x)) continue;
                if (bit % 8 == 0) stream.append('\0');
                if (code.isDark(y, x) != maskHits(mask, y, x))
                    stream[bit / 8] = char(stream[bit / 8] | (0x80 >> (bit % 8)));
                ++bit;
            }
        }
    }
    Blocks out;
    for (qsizetype b = 0; b < dataLengths.size(); ++b) {
        out.data.append(QByteArray());
        out.ec.append(QByteArray());
    }
    qsizetype at = 0;
    const int longest = *std::max_element(dataLengths.begin(), dataLengths.end());
    for (int i = 0; i < longest; ++i)
        for (qsizetype b = 0; b < dataLengths.size(); ++b)
            if (i < dataLengths[b]) out.data[b].append(stream[at++]);
    for (int i = 0; i < ecCount; ++i)
        for (qsizetype b = 0; b < dataLengths.size(); ++b) out.ec[b].append(stream[at++]);
    return out;
}

// Byte mode, its count, the bytes, the terminator and the padding, as the capacity asks.
QByteArray expectedData(const QByteArray& bytes, int countBits, int capacity) {
    QByteArray out(capacity, '\0');
    int at = 0;
    const auto put = [&](int value, int count) {
        for (int i = count - 1; i >= 0; --i, ++at)
            if ((value >> i) & 1) out[at / 8] = char(out[at / 8] | (0x80 >> (at % 8)));
    };
    put(0b0100, 4);
    put(int(bytes.size()), countBits);
    for (char c : bytes) put(static_cast<unsigned char>(c), 8);
    at += std::min(4, capacity * 8 - at);
    at = (at + 7) / 8 * 8;
    int pad = 0xEC;
    while (at < capacity * 8) {  // put() moves `at` on
        put(pad, 8);
        pad ^= 0xEC ^ 0x11;
    }
    return out;
}

QByteArray spreadBytes(int length) {
    QByteArray bytes;
    for (int i = 0; i < length; ++i) bytes.append(char(0x20 + (i * 37) % 200));
    return bytes;
}

}  // namespace

class TestQrCode : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void smallestVersionHoldsTheBytes_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("version");
        // Byte-mode capacities at level M: 14, 26, ..., 180 (version 9), 213 (version 10).
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("14") << 14 << 1;
        QTest::newRow("15") << 15 << 2;
        QTest::newRow("26") << 26 << 2;
        QTest::newRow("27") << 27 << 3;
        QTest::newRow("180") << 180 << 9;
        QTest::newRow("181, count in 16 bits") << 181 << 10;
        QTest::newRow("213") << 213 << 10;
        QTest::newRow("214") << 214 << 11;
        QTest::newRow("2331, the largest") << 2331 << 40;
    }
    void smallestVersionHoldsTheBytes() {
        QFETCH(int, length);
        QFETCH(int, version);
        const auto code = QrCode::encodeBytes(QByteArray(length, 'a'));
        QVERIFY(code);
        QCOMPARE(code->version(), version);
        QCOMPARE(code->size(), 17 + 4 * version);
    }

    void noSymbol_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("one byte past version 40") << QByteArray(2332, 'a');
        QTest::newRow("far past any version") << QByteArray(70000, 'a');
        QTest::newRow("nothing to encode") << QByteArray();
    }
    void noSymbol() {
        QFETCH(QByteArray, data);
        QVERIFY(!QrCode::encodeBytes(data));
    }

    void codewordsReadBack_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("version");
        QTest::addColumn<QList<int>>("centres");
        QTest::addColumn<QList<int>>("dataLengths");
        QTest::addColumn<int>("ecCount");
        // The standard's block tables at level M.
        QTest::newRow("version 1, one block")
            << spreadBytes(10) << 1 << QList<int>{} << QList<int>{16} << 10;
        QTest::newRow("version 7, four blocks")
            << spreadBytes(120) << 7 << QList<int>{6, 22, 38} << QList<int>{31, 31, 31, 31} << 18;
        QTest::newRow("version 10, a longer last block")
            << spreadBytes(200) << 10 << QList<int>{6, 28, 50} << QList<int>{43, 43, 43, 43, 44}
            << 26;
        // Fourteen digits fill version 1 in byte mode: no padding left after the terminator.
        QTest::newRow("digits fill version 1")
            << QByteArray("12345678901234") << 1 << QList<int>{} << QList<int>{16} << 10;
        // Numeric mode would hold twenty digits in version 1; byte mode needs version 2.
        QTest::newRow("twenty digits in byte mode")
            << QByteArray("12345678901234567890") << 2 << QList<int>{6, 18} << QList<int>{28} << 16;
        // Numeric then alphanumeric segments would hold these 38 bytes in version 2 (193 bits);
        // byte mode needs version 3.
        QTest::newRow("twenty digits and eighteen capitals in byte mode")
            << QByteArray("12345678901234567890HTTP://NFCE.X/ABC1") << 3 << QList<int>{6, 22}
            << QList<int>{44} << 26;
        QTest::newRow("NUL bytes are data")
            << QByteArray("a\0b\0", 4) << 1 << QList<int>{} << QList<int>{16} << 10;
    }
    void codewordsReadBack() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, version);
        QFETCH(QList<int>, centres);
        QFETCH(QList<int>, dataLengths);
        QFETCH(int, ecCount);
        const auto code = QrCode::encodeBytes(bytes);
        QVERIFY(code);
        QCOMPARE(code->version(), version);
        const int mask = maskOf(*code);
        QVERIFY2(mask >= 0, "the format areas hold no level M word");
        const Blocks blocks = blocksOf(*code, mask, centres, dataLengths, ecCount);
        const int capacity = std::accumulate(dataLengths.begin(), dataLengths.end(), 0);
        QCOMPARE(blocks.data.join().toHex(' '),
                 expectedData(bytes, version <= 9 ? 8 : 16, capacity).toHex(' '));
        for (qsizetype b = 0; b < blocks.data.size(); ++b)
            QVERIFY2(syndromesVanish(blocks.data[b] + blocks.ec[b], ecCount),
                     qPrintable(QStringLiteral("block %1").arg(b)));
    }

    void paddingAlternates() {
        const auto code = QrCode::encodeBytes(QByteArray("AB"));
        QVERIFY(code);
        const int mask = maskOf(*code);
        QVERIFY(mask >= 0);
        const Blocks blocks = blocksOf(*code, mask, {}, {16}, 10);
        // 0100, count 2, 'A', 'B', the terminator: 40 24 14 20, then EC 11 EC 11 ... to 16.
        QCOMPARE(blocks.data.first().toHex(' '),
                 QByteArray("40 24 14 20 ec 11 ec 11 ec 11 ec 11 ec 11 ec 11"));
        QVERIFY(syndromesVanish(blocks.data.first() + blocks.ec.first(), 10));
    }

    void symbolCarriesItsPatterns_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("version");
        // The standard's version words; versions below 7 carry none.
        QTest::addColumn<int>("versionWord");
        QTest::newRow("version 1") << 10 << 1 << 0;
        QTest::newRow("version 7, version bits") << 120 << 7 << 0x07C94;
        QTest::newRow("version 10") << 200 << 10 << 0x0A4D3;
        QTest::newRow("version 40") << 2331 << 40 << 0x28C69;
    }
    void symbolCarriesItsPatterns() {
        QFETCH(int, length);
        QFETCH(int, version);
        QFETCH(int, versionWord);
        QByteArray data;
        for (int i = 0; i < length; ++i) data.append(char('!' + (i * 7) % 90));
        const auto code = QrCode::encodeBytes(data);
        QVERIFY(code);
        QCOMPARE(code->version(), version);
        const int n = code->size();
        QVERIFY(finderAt(*code, 0, 0));
        QVERIFY(finderAt(*code, 0, n - 7));
        QVERIFY(finderAt(*code, n - 7, 0));
        for (int i = 8; i < n - 8; ++i) {
            QCOMPARE(code->isDark(6, i), i % 2 == 0);
            QCOMPARE(code->isDark(i, 6), i % 2 == 0);
        }
        QVERIFY(code->isDark(n - 8, 8));
        QVERIFY2(maskOf(*code) >= 0, "the format areas hold no level M word");
        if (versionWord != 0) {
            int aboveBottomLeft = 0;
            int besideTopRight = 0;
            for (int i = 0; i < 18; ++i) {
                aboveBottomLeft |= int(code->isDark(n - 11 + i % 3, i / 3)) << i;
                besideTopRight |= int(code->isDark(i / 3, n - 11 + i % 3)) << i;
            }
            QCOMPARE(besideTopRight, versionWord);
            QCOMPARE(aboveBottomLeft, versionWord);
        }
    }
};

}  // namespace QrCodeTest

QTEST_GUILESS_MAIN(QrCodeTest::TestQrCode)
#include "tst_qr_code.moc"
