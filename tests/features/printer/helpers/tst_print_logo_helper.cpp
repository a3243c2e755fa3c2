/*
 * Turns pictures into printer blocks and takes the blocks apart again to check their sizes and
 * dots. The pictures are painted in memory, then either handed straight to logoBlockFromImage or
 * encoded and served by a local BackendDouble for logoBlockFromUrl to fetch. A picture is fitted
 * into 200 x 120 dots. A download that fails, by its status, its body or its delay, is expected to
 * end in the built-in icon, whose 20 bytes by 113 rows therefore turn up among the expected
 * values.
 */
#include <QtTest>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "features/printer/helpers/print_logo_helper.h"
#include "features/printer/helpers/windows_print_helper_common.h"
#include "support/backend_double.h"
#include "support/task_runner.h"

namespace PrintLogoHelperTest {

// One bit per dot, row after row from the top, with each row filled up to whole bytes. All sizes
// stay 0 when the block was not recognised.
struct Raster {
    int bytesPerRow = 0;
    int rows = 0;
    QByteArray dots;
    bool black(int x, int y) const {
        // The highest bit of a byte is its leftmost dot. With 25 bytes per row, dot (10, 1) sits
        // in byte 25 + 1 = 26 under the mask 0x80 >> 2 = 0x20. Both x and y must lie inside the
        // raster.
        return (static_cast<quint8>(dots[y * bytesPerRow + x / 8]) & (0x80 >> (x % 8))) != 0;
    }
};

// Reads a logo block back: its fixed head, the sizes and the dots.
Raster readBlock(const QByteArray& block) {
    Raster raster;
    // A block with another head gives the empty raster, so the size checks in the cases fail
    // before a dot is looked up.
    if (!block.startsWith(QByteArray::fromHex("1B401B61011D763000"))) return raster;
    const auto u8 = [&](int i) { return static_cast<quint8>(block[i]); };
    // Sizes are stored low byte first: the icon's 14 00 71 00 reads as 20 bytes per row and 113
    // rows. The unsigned cast keeps bytes from 0x80 up from turning negative.
    raster.bytesPerRow = u8(9) | (u8(10) << 8);
    raster.rows = u8(11) | (u8(12) << 8);
    // Cut to the announced size, because the icon carries three more bytes after its dots.
    raster.dots = block.mid(13, raster.bytesPerRow * raster.rows);
    return raster;
}

QImage filled(int width, int height, QRgb colour) {
    // The format keeps the alpha channel, which the transparent rows of greyRule rely on. A new
    // QImage holds undefined pixels until it is filled.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

// A JPEG whose orientation tag says "turn 90 degrees clockwise to show".
QByteArray jpegTurnedByItsTag(const QImage& stored) {
    const QByteArray plain = encoded(stored, "jpg");
    // The length 0x0022 counts its own two bytes: 2 + 6 + 8 + 2 + 12 + 4 = 34. Another entry would
    // change it.
    const QByteArray exif = QByteArray::fromHex(
        "FFE10022"                  // APP1, 34 bytes
        "457869660000"              // "Exif\0\0"
        "4D4D002A00000008"          // big-endian TIFF, first directory at 8
        "0001"                      // one entry
        "011200030000000100060000"  // Orientation, SHORT, 1 value: 6
        "00000000");                // no next directory
    // The segment goes directly after the two-byte start marker, ahead of the rest of the JPEG.
    return plain.left(2) + exif + plain.mid(2);
}

// The printed logo: its scaling, grey rule and packing, the built-in icon, and the download.
class TestPrintLogoHelper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The width is set to 200 first and the rows follow: 400 x 100 gives 200 * 100 / 400 = 50. If
    // that exceeds 120, the rows become 120 and the width is worked out anew: 300 x 600 would need
    // 400 rows, so it ends at 120 * 300 / 600 = 60 dots, which take 8 bytes.
    void sizes_data() {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("bytesPerRow");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("width");
        QTest::newRow("wide by width") << QSize(400, 100) << 25 << 50 << 200;
        QTest::newRow("tall redone by height") << QSize(300, 600) << 8 << 120 << 60;
        // Exactly 120 rows still fit, so the second calculation is not triggered.
        QTest::newRow("exact fit") << QSize(200, 120) << 25 << 120 << 200;
        QTest::newRow("small enlarged") << QSize(50, 25) << 25 << 100 << 200;
        // 200 / 3 = 66.67 is cut to 66, not rounded up.
        QTest::newRow("height truncated") << QSize(3, 1) << 25 << 66 << 200;
        // 200 * 9 / 7 = 257 rows are too many, so the width becomes 120 * 7 / 9 = 93.3, cut to 93.
        // Those dots need 12 bytes, whose last 3 bits stay empty.
        QTest::newRow("width truncated") << QSize(7, 9) << 12 << 120 << 93;
    }
    void sizes() {
        QFETCH(QSize, source);
        QFETCH(int, bytesPerRow);
        QFETCH(int, rows);
        QFETCH(int, width);
        const QByteArray block =
            logoBlockFromImage(filled(source.width(), source.height(), qRgb(0, 0, 0)));
        const Raster raster = readBlock(block);
        QCOMPARE(raster.bytesPerRow, bytesPerRow);
        QCOMPARE(raster.rows, rows);
        // 13 bytes of head and sizes, then the dots; unlike the icon, a picture's block has
        // nothing after them.
        QCOMPARE(block.size(), 13 + bytesPerRow * rows);
        // Every dot of the picture is black; the bits past its right edge are 0.
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < bytesPerRow * 8; ++x) QCOMPARE(raster.black(x, y), x < width);
    }

    void nearestSourcePixel() {
        // Three columns black, white, black: dots 0-66 come from the first, 67-133 from the
        // second, 134-199 from the third.
        QImage source(3, 1, QImage::Format_ARGB32);
        source.setPixel(0, 0, qRgb(0, 0, 0));
        source.setPixel(1, 0, qRgb(255, 255, 255));
        source.setPixel(2, 0, qRgb(0, 0, 0));
        // Dot x takes source column x * 3 / 200, cut to a whole number: 66 gives 0.99 and so
        // column 0, 67 gives 1.005 and so column 1, 134 gives 2.01 and so column 2.
        const Raster raster = readBlock(logoBlockFromImage(source));
        for (int x = 0; x < 200; ++x) QCOMPARE(raster.black(x, 0), x <= 66 || x >= 134);
        // Row 65 is the last of the 66 rows, and it still reads the single source row.
        QCOMPARE(raster.black(66, 65), true);
    }

    // A dot is black when its weighted grey, rounded to a whole number, is below 128. Green 217
    // weighs 0.587 * 217 = 127.38 and rounds to 127, black; 218 weighs 127.97 and rounds to 128,
    // white.
    void greyRule_data() {
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<bool>("black");
        QTest::newRow("grey 127") << qRgb(127, 127, 127) << true;
        QTest::newRow("grey 128") << qRgb(128, 128, 128) << false;
        QTest::newRow("green 217 (127.4)") << qRgb(0, 217, 0) << true;
        QTest::newRow("green 218 (128.0)") << qRgb(0, 218, 0) << false;
        QTest::newRow("full red (76)") << qRgb(255, 0, 0) << true;
        QTest::newRow("yellow (225.9)") << qRgb(255, 255, 0) << false;
        // 0.299 * 255 + 0.587 * 87 = 127.314 rounds to 127; with 88 it is 127.901, rounded to 128.
        QTest::newRow("red+green 127.3") << qRgb(255, 87, 0) << true;
        QTest::newRow("red+green 127.9") << qRgb(255, 88, 0) << false;
        // Alpha is ignored: a fully transparent pixel prints by the colour stored beneath it.
        QTest::newRow("transparent black") << qRgba(0, 0, 0, 0) << true;
        QTest::newRow("transparent white") << qRgba(255, 255, 255, 0) << false;
    }
    void greyRule() {
        QFETCH(QRgb, colour);
        QFETCH(bool, black);
        // At 200 x 10 nothing is scaled, so the colour reaches the rule unchanged. The two dots
        // checked are opposite corners.
        const Raster raster = readBlock(logoBlockFromImage(filled(200, 10, colour)));
        QCOMPARE(raster.rows, 10);
        QCOMPARE(raster.black(0, 0), black);
        QCOMPARE(raster.black(199, 9), black);
    }

    void builtInIcon() {
        const QByteArray icon = getStoreIconBytes();
        // 13 bytes of head and sizes, 20 * 113 = 2260 bytes of dots and 3 closing bytes.
        QCOMPARE(icon.size(), 2276);
        QVERIFY(
            icon.startsWith(QByteArray::fromHex("1B401B61011D7630001400"
                                                "7100")));
        QVERIFY(icon.endsWith(QByteArray::fromHex("1B6100")));
        const Raster raster = readBlock(icon);
        QCOMPARE(raster.bytesPerRow, 20);
        QCOMPARE(raster.rows, 113);
        // A picture, not an empty or a solid block.
        const int black = static_cast<int>(
            std::count_if(raster.dots.begin(), raster.dots.end(), [](char b) { return b != 0; }));
        QVERIFY(black > 200 && black < 2000);
        QCOMPARE(getStoreIconBytes(), icon);
    }

    void noProfileGivesTheIcon() {
        // No profile is set up in this program, so there is no address to fetch from and the icon
        // is the answer.
        QCOMPARE(restaurantLogoUrl(), std::nullopt);
        QCOMPARE(awaitTask(getRestaurantLogoBytes()), getStoreIconBytes());
    }

    // Rows expecting 20 and 113 expect the icon. The turned JPEG counts as 100 x 400: 800 rows are
    // too many, so it gets 120 rows and 120 * 100 / 400 = 30 dots, in 4 bytes.
    void downloads_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("bytesPerRow");
        QTest::addColumn<int>("rows");
        QImage halves = filled(400, 100, qRgb(255, 255, 255));
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) halves.setPixel(x, y, qRgb(0, 0, 0));
        QTest::newRow("png") << 200 << encoded(halves, "png") << 25 << 50;
        // Stored 400 x 100, shown 100 x 400 by its tag: 30 x 120 dots.
        QTest::newRow("jpeg turned by its tag") << 200 << jpegTurnedByItsTag(halves) << 4 << 120;
        // The body is a good PNG, so the status alone must reject it.
        QTest::newRow("404") << 404 << encoded(halves, "png") << 20 << 113;
        QTest::newRow("empty") << 200 << QByteArray() << 20 << 113;
        // Served as image/png like the other rows, so the content type does not save a body that
        // cannot be decoded.
        QTest::newRow("not a picture") << 200 << QByteArray("<html>oops</html>") << 20 << 113;
    }
    void downloads() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, bytesPerRow);
        QFETCH(int, rows);
        BackendDouble server;
        QVERIFY(server.listen());
        server.respond("GET", QStringLiteral("/storage/restaurant/logo.png"),
                       ScriptedResponse::text(status, body, "image/png"));
        const QByteArray block = awaitTask(logoBlockFromUrl(
            QUrl(server.baseUrl() + QStringLiteral("/storage/restaurant/logo.png"))));
        const Raster raster = readBlock(block);
        QCOMPARE(raster.bytesPerRow, bytesPerRow);
        QCOMPARE(raster.rows, rows);
        // Among these rows only the icon has 113 rows, so the full block can be compared.
        if (rows == 113) QCOMPARE(block, getStoreIconBytes());
        // One request even when the download fails: there is no second try within a print.
        QCOMPARE(server.requests().size(), 1);
    }

    // A logo that is not there is asked once a run; one that is there is fetched at every print,
    // so a new logo prints at once.
    void aMissingLogoIsAskedOnce() {
        BackendDouble server;
        QVERIFY(server.listen());
        server.respond("GET", QStringLiteral("/storage/restaurant/none.png"),
                       ScriptedResponse::json(404, Json::object()));
        server.respond("GET", QStringLiteral("/storage/restaurant/here.png"),
                       ScriptedResponse::text(200, encoded(filled(40, 20, qRgb(0, 0, 0)), "png"),
                                              "image/png"));
        // Both pictures sit on the same server, so the missing one must be remembered by its own
        // address without stopping the other. After five rounds the counts are 1 and 5.
        for (int print = 0; print < 5; ++print) {
            QCOMPARE(awaitTask(logoBlockFromUrl(
                         QUrl(server.baseUrl() + QStringLiteral("/storage/restaurant/none.png")))),
                     getStoreIconBytes());
            QVERIFY(awaitTask(logoBlockFromUrl(
                        QUrl(server.baseUrl() + QStringLiteral("/storage/restaurant/here.png")))) !=
                    getStoreIconBytes());
        }
        QCOMPARE(server.requestCount(QStringLiteral("/storage/restaurant/none.png")), 1);
        QCOMPARE(server.requestCount(QStringLiteral("/storage/restaurant/here.png")), 5);
    }

    void pngPixelsSurviveTheDownload() {
        BackendDouble server;
        QVERIFY(server.listen());
        QImage halves = filled(400, 100, qRgb(255, 255, 255));
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) halves.setPixel(x, y, qRgb(0, 0, 0));
        server.respond("GET", QStringLiteral("/logo.png"),
                       ScriptedResponse::text(200, encoded(halves, "png"), "image/png"));
        // PNG loses nothing, so the dots can be compared exactly. The edge at source column 200
        // falls on dot 100 = 12 * 8 + 4, hence F0 in byte 12.
        const Raster raster =
            readBlock(awaitTask(logoBlockFromUrl(QUrl(server.baseUrl() + "/logo.png"))));
        // Left half black: bytes 0-11 full, byte 12 half (dots 96-99), the rest white.
        QCOMPARE(
            raster.dots.left(25).toHex(' '),
            QByteArray::fromHex("FFFFFFFFFFFFFFFFFFFFFFFFF0000000000000000000000000").toHex(' '));
    }

    void slowServerGivesTheIconInTime() {
        BackendDouble server;
        QVERIFY(server.listen());
        // Held until the case ends: only the download's own limit can give the icon.
        server.respond("GET", QStringLiteral("/logo.png"),
                       ScriptedResponse::text(200, "late", "image/png").held());
        // The second argument is the time limit in milliseconds; a short one keeps the case quick.
        const QByteArray block =
            awaitTask(logoBlockFromUrl(QUrl(server.baseUrl() + "/logo.png"), 150));
        QCOMPARE(block, getStoreIconBytes());
        QCOMPARE(logoDownloadTimeoutMs, 5000);
        // The held answer is let go before the server is destroyed at the end of the case.
        server.releaseHeld();
    }
};

}  // namespace PrintLogoHelperTest

QTEST_GUILESS_MAIN(PrintLogoHelperTest::TestPrintLogoHelper)
#include "tst_print_logo_helper.moc"
