#include <QtTest>

#include <algorithm>
#include <numeric>

#include "util/qr_code.h"

namespace QrCodeTest {

namespace {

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

// Reads the 26 codewords of a version-1 symbol back: the two-column zigzag from the bottom right,
// around the finders, the timing lines and the format areas, mask taken off.
QByteArray codewordsOfVersion1(const QrCode& code) {
    const auto reserved = [](int y, int x) {
        return (y <= 8 && x <= 8) || (y <= 8 && x >= 13) || (y >= 13 && x <= 8) || y == 6 || x == 6;
    };
    QByteArray out(26, '\0');
    int bit = 0;
    for (int right = 20; right >= 1; right -= 2) {
        if (right == 6) right = 5;
        const bool upward = ((right + 1) & 2) == 0;
        for (int step = 0; step < 21; ++step) {
            const int y = upward ? 20 - step : step;
            for (int x = right; x > right - 2; --x) {
                if (reserved(y, x) || bit >= 26 * 8) continue;
                const bool dark = code.isDark(y, x) != maskHits(code.mask(), y, x);
                if (dark) out[bit / 8] = char(out[bit / 8] | (0x80 >> (bit % 8)));
                ++bit;
            }
        }
    }
    return out;
}

// The symbol read back as a reader would: every module outside the function patterns (finders
// with their separators, timing lines, alignment patterns at the standard's centres, format and
// version areas), in the two-column zigzag from the bottom right, mask taken off; then the
// codewords split back into their blocks.
struct Blocks {
    QList<QByteArray> data;
    QList<QByteArray> ec;
};

Blocks blocksOf(const QrCode& code, const QList<int>& centres, const QList<int>& dataLengths,
                int ecCount) {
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
                if (code.isDark(y, x) != maskHits(code.mask(), y, x))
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
    for (int pad = 0xEC; at < capacity * 8; pad ^= 0xEC ^ 0x11) put(pad, 8);
    return out;
}

}  // namespace

class TestQrCode : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formatBitsOfLevelM_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("bits");
        // The format table of the standard for level M.
        QTest::newRow("0") << 0 << 0b101010000010010;
        QTest::newRow("1") << 1 << 0b101000100100101;
        QTest::newRow("2") << 2 << 0b101111001111100;
        QTest::newRow("3") << 3 << 0b101101101001011;
        QTest::newRow("4") << 4 << 0b100010111111001;
        QTest::newRow("5") << 5 << 0b100000011001110;
        QTest::newRow("6") << 6 << 0b100111110010111;
        QTest::newRow("7") << 7 << 0b100101010100000;
    }
    void formatBitsOfLevelM() {
        QFETCH(int, mask);
        QFETCH(int, bits);
        QCOMPARE(QrCode::formatBits(mask), bits);
    }

    void versionBits_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("bits");
        QTest::newRow("7") << 7 << 0x07C94;
        QTest::newRow("8") << 8 << 0x085BC;
        QTest::newRow("40") << 40 << 0x28C69;
    }
    void versionBits() {
        QFETCH(int, version);
        QFETCH(int, bits);
        QCOMPARE(QrCode::versionBits(version), bits);
    }

    void reedSolomonOfTheStandardsExample() {
        // Version 1-M of "01234567": its data codewords and their ten error-correction codewords.
        const QByteArray data = QByteArray::fromHex("10200C566180EC11EC11EC11EC11EC11");
        QCOMPARE(QrCode::reedSolomon(data, 10).toHex(' '),
                 QByteArray("a5 24 d4 c1 ed 36 c7 87 2c 55"));
    }

    void smallestVersionHoldsTheBytes_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("version");
        // Byte-mode capacities at level M: 14, 26, ..., 180 (version 9), 213 (version 10).
        QTest::newRow("empty") << 0 << 1;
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

    void tooLongForAnyVersion() { QVERIFY(!QrCode::encodeBytes(QByteArray(2332, 'a'))); }

    void digitsStayInByteMode() {
        // Fourteen digits fill version 1 in byte mode; the codewords read back start with the byte
        // mode indicator 0100, the count 14 and the digits' own bytes, then the error correction.
        const QByteArray digits("12345678901234");
        const auto code = QrCode::encodeBytes(digits);
        QVERIFY(code);
        QCOMPARE(code->version(), 1);
        const QByteArray read = codewordsOfVersion1(*code);
        // Rebuilt bit by bit: 4 + 8 + 14 × 8 = 124 bits, a 4-bit terminator, no padding left.
        QByteArray bits(16, '\0');
        int at = 0;
        const auto put = [&](int value, int count) {
            for (int i = count - 1; i >= 0; --i, ++at)
                if ((value >> i) & 1) bits[at / 8] = char(bits[at / 8] | (0x80 >> (at % 8)));
        };
        put(0b0100, 4);
        put(int(digits.size()), 8);
        for (char c : digits) put(static_cast<unsigned char>(c), 8);
        QCOMPARE(read.left(16).toHex(' '), bits.toHex(' '));
        QCOMPARE(read.mid(16).toHex(' '), QrCode::reedSolomon(bits, 10).toHex(' '));
    }

    void codewordsReadBack_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("version");
        QTest::addColumn<QList<int>>("centres");
        QTest::addColumn<QList<int>>("dataLengths");
        QTest::addColumn<int>("ecCount");
        // The standard's block tables at level M.
        QTest::newRow("version 1, one block") << 10 << 1 << QList<int>{} << QList<int>{16} << 10;
        QTest::newRow("version 7, four blocks")
            << 120 << 7 << QList<int>{6, 22, 38} << QList<int>{31, 31, 31, 31} << 18;
        QTest::newRow("version 10, a longer last block")
            << 200 << 10 << QList<int>{6, 28, 50} << QList<int>{43, 43, 43, 43, 44} << 26;
    }
    void codewordsReadBack() {
        QFETCH(int, length);
        QFETCH(int, version);
        QFETCH(QList<int>, centres);
        QFETCH(QList<int>, dataLengths);
        QFETCH(int, ecCount);
        QByteArray bytes;
        for (int i = 0; i < length; ++i) bytes.append(char(0x20 + (i * 37) % 200));
        const auto code = QrCode::encodeBytes(bytes);
        QVERIFY(code);
        QCOMPARE(code->version(), version);
        const Blocks blocks = blocksOf(*code, centres, dataLengths, ecCount);
        const int capacity = std::accumulate(dataLengths.begin(), dataLengths.end(), 0);
        QCOMPARE(blocks.data.join().toHex(' '),
                 expectedData(bytes, version <= 9 ? 8 : 16, capacity).toHex(' '));
        for (qsizetype b = 0; b < blocks.data.size(); ++b)
            QCOMPARE(blocks.ec[b].toHex(' '),
                     QrCode::reedSolomon(blocks.data[b], ecCount).toHex(' '));
    }

    void paddingAlternates() {
        const auto code = QrCode::encodeBytes(QByteArray("AB"));
        QVERIFY(code);
        const QByteArray read = codewordsOfVersion1(*code);
        // 0100, count 2, 'A', 'B', the terminator: 40 24 14 20, then EC 11 EC 11 ... to 16.
        QCOMPARE(read.left(16).toHex(' '),
                 QByteArray("40 24 14 20 ec 11 ec 11 ec 11 ec 11 ec 11 ec 11"));
    }

    void symbolCarriesItsPatterns_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("version 1") << 10;
        QTest::newRow("version 7, version bits") << 120;
        QTest::newRow("version 10") << 200;
    }
    void symbolCarriesItsPatterns() {
        QFETCH(int, length);
        QByteArray data;
        for (int i = 0; i < length; ++i) data.append(char('!' + (i * 7) % 90));
        const auto code = QrCode::encodeBytes(data);
        QVERIFY(code);
        const int n = code->size();
        QVERIFY(finderAt(*code, 0, 0));
        QVERIFY(finderAt(*code, 0, n - 7));
        QVERIFY(finderAt(*code, n - 7, 0));
        for (int i = 8; i < n - 8; ++i) {
            QCOMPARE(code->isDark(6, i), i % 2 == 0);
            QCOMPARE(code->isDark(i, 6), i % 2 == 0);
        }
        QVERIFY(code->isDark(n - 8, 8));
        QCOMPARE(formatAroundTopLeft(*code), QrCode::formatBits(code->mask()));
        QCOMPARE(formatBesideOtherFinders(*code), QrCode::formatBits(code->mask()));
        if (code->version() >= 7) {
            int bits = 0;
            for (int i = 0; i < 18; ++i) bits |= int(code->isDark(i / 3, n - 11 + i % 3)) << i;
            QCOMPARE(bits, QrCode::versionBits(code->version()));
        }
    }

    void chosenMaskHasTheLeastPenalty_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("short") << QByteArray("https://x.y");
        QTest::newRow("fiscal address") << QByteArray(
            "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p="
            "35250312345678000199650010000012341000012345|2|2|1|"
            "8D3A4F0C1B2E5D6A7F8091A2B3C4D5E6F708192A");
    }
    void chosenMaskHasTheLeastPenalty() {
        QFETCH(QByteArray, data);
        const auto chosen = QrCode::encodeBytes(data);
        QVERIFY(chosen);
        for (int mask = 0; mask < 8; ++mask) {
            const auto other = QrCode::encodeBytes(data, mask);
            QVERIFY(other);
            QCOMPARE(other->mask(), mask);
            if (mask < chosen->mask())
                QVERIFY2(other->penalty() > chosen->penalty(), qPrintable(QString::number(mask)));
            else
                QVERIFY2(other->penalty() >= chosen->penalty(), qPrintable(QString::number(mask)));
        }
    }
};

}  // namespace QrCodeTest

QTEST_GUILESS_MAIN(QrCodeTest::TestQrCode)
#include "tst_qr_code.moc"
