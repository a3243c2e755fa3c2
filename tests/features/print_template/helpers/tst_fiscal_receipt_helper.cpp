/*
 * Checks the fiscal block of a receipt: centred titles, the access key in groups of four, the
 * protocol, the consultation address and a QR code as raster bytes. The block is a QString in
 * which the raster bytes travel as Latin-1 characters, so tests convert back with toLatin1 before
 * looking at them. Text is compared whole, while the raster is checked by header, size and a few
 * known dot rows. Missing data shortens the block, but an address too long for a QR code makes it
 * fail.
 */
#include <QtTest>

#include "features/print_template/helpers/fiscal_receipt_helper.h"
#include "features/printer/helpers/print_target_writer.h"

namespace FiscalReceiptHelperTest {

namespace {

// 44 digits, that is eleven groups of four.
const QString key = QStringLiteral("35250312345678000199650010000012341000012345");

QString spaces(int n) {
    return QString(n, QLatin1Char(' '));
}

// The QR raster command inside a block: from ESC a 1 to ESC a 0.
QByteArray rasterOf(const QString& block) {
    // Latin-1 maps characters 0 to 255 back to the same byte values, which recovers the raster
    // unchanged.
    const QByteArray bytes = block.toLatin1();
    const qsizetype start = bytes.indexOf(QByteArray("\x1B\x61\x01", 3));
    // The search for the closing command runs from the end, because pixel data could contain the
    // same three bytes. The explicit length is needed for the zero byte.
    const qsizetype end = bytes.lastIndexOf(QByteArray("\x1B\x61\x00", 3));
    if (start < 0 || end < start) return {};
    // Adding 3 includes the closing command in the result. A block without a raster gives an empty
    // array above.
    return bytes.mid(start, end + 3 - start);
}

// A fiscal address of the given length.
QString addressOfLength(int length) {
    // The fixed part is 95 characters long: 44 of address, 44 of key and 7 of parameters. Lengths
    // below that cut into it, while longer ones are filled with letters chosen by position, so the
    // result is the same on each run.
    QString out = QStringLiteral("https://www.fazenda.pr.gov.br/nfce/qrcode?p=") + key +
                  QStringLiteral("|2|1|1|");
    while (out.size() < length) out.append(QLatin1Char('A' + out.size() % 26));
    return out.left(length);
}

}  // namespace

class TestFiscalReceiptHelper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fullBlockAt48() {
        FiscalReceiptData status;
        status.chaveAcesso = key;
        status.protocolo = QStringLiteral("135250000012345");
        status.urlConsultaChave = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta");
        status.qrCodeUrl = QStringLiteral("https://a.b/q");
        const auto block = FiscalReceiptHelper::buildFiscalBlock(status, 48);
        QVERIFY(block);
        // At 48 columns the left margins are (48 - 23) / 2 = 12 and (48 - 27) / 2 = 10 for the two
        // titles, and (48 - 24) / 2 = 12 for the closing line. Nothing is padded on the right.
        const QString eq = QString(48, '=');
        // The empty last entry plus the final CR LF produces the blank line before the raster.
        const QString head = QStringList{eq,
                                         spaces(12) + "CUPOM FISCAL ELETRONICO",
                                         spaces(10) + "DOCUMENTO AUXILIAR DA NFC-e",
                                         eq,
                                         "Chave de Acesso:",
                                         "3525 0312 3456 7800 0199 6500 1000 0012 3410",
                                         "0001 2345",
                                         "",
                                         "Protocolo de autorizacao:",
                                         "135250000012345",
                                         "",
                                         "Consulte pela Chave de Acesso em:",
                                         "https://www.nfce.fazenda.sp.gov.br/consulta",
                                         ""}
                                 .join("\r\n") +
                             "\r\n";
        const QString tail = "\r\n" + spaces(12) + "Consulte o QR Code acima\r\n" + eq + "\r\n";
        // The raster is cut out of this same block, so here only its place between head and tail
        // is checked. Its contents are covered by the raster tests below.
        const QByteArray raster = rasterOf(*block);
        QCOMPARE(block->left(head.size()), head);
        QCOMPARE(block->mid(head.size(), raster.size()).toLatin1(), raster);
        QCOMPARE(block->mid(head.size() + raster.size()), tail);
        // Every line of the block ends with CR LF, none with a bare LF.
        QCOMPARE(block->toLatin1().left(50).toHex(' ').right(5), QByteArray("0d 0a"));
        // Pixel data may hold a 0x0A byte of its own, so the raster is removed before line ends
        // are counted.
        const QString withoutRaster = QString(*block).remove(QString::fromLatin1(raster));
        QCOMPARE(withoutRaster.count("\n"), withoutRaster.count("\r\n"));
    }

    // The 11 header bytes are ESC a 1 (centre), then GS v 0 with mode 0, the bytes per row and the
    // number of rows, both as little-endian 16-bit values. For version 10, 2b 00 is 43 and 56 01
    // is 0x0156 = 342. The expected versions fit error-correction level M, where version 1 holds
    // 14 bytes: 13 bytes fit and 15 do not.
    void rasterHeaderAndSize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("rowBytes");
        // Version 1: 21 modules of 6 dots, 126 dots, 16 bytes a row.
        QTest::newRow("version 1") << "https://a.b/q"
                                   << QByteArray::fromHex(
                                          "1b61011d763000"
                                          "10007e00")
                                   << 126 << 16;
        // Twenty digits would fit version 1 in numeric mode; in byte mode they need version 2:
        // 25 modules, 150 dots, 19 bytes a row.
        QTest::newRow("digits kept in byte mode") << "12345678901234567890"
                                                  << QByteArray::fromHex(
                                                         "1b61011d763000"
                                                         "13009600")
                                                  << 150 << 19;
        // Eighteen upper-case letters and digits: version 1 in alphanumeric mode, 2 in byte mode.
        QTest::newRow("upper case kept in byte mode") << "HTTP://NFCE.X/ABC1"
                                                      << QByteArray::fromHex(
                                                             "1b61011d763000"
                                                             "13009600")
                                                      << 150 << 19;
        // Version 10: 57 modules, 342 dot rows of 43 bytes.
        QTest::newRow("version 10") << addressOfLength(200)
                                    << QByteArray::fromHex(
                                           "1b61011d763000"
                                           "2b005601")
                                    << 342 << 43;
        // A non-ASCII letter is two UTF-8 bytes: 14 characters, 15 bytes, version 2.
        QTest::newRow("UTF-8 bytes counted") << "https://ã.b/qr"
                                             << QByteArray::fromHex(
                                                    "1b61011d763000"
                                                    "13009600")
                                             << 150 << 19;
    }
    void rasterHeaderAndSize() {
        QFETCH(QString, text);
        QFETCH(QByteArray, header);
        QFETCH(int, rows);
        QFETCH(int, rowBytes);
        const auto raster = FiscalReceiptHelper::_qrCodeEscPosBytes(text);
        QVERIFY(raster);
        QCOMPARE(raster->left(11).toHex(' '), header.toHex(' '));
        // Header, pixel rows and the closing ESC a 0 add up with nothing between them. For version
        // 1 that is 11 + 126 * 16 + 3 = 2030 bytes.
        QCOMPARE(raster->size(), 11 + rows * rowBytes + 3);
        QCOMPARE(raster->right(3).toHex(' '), QByteArray("1b 61 00"));
    }

    void rasterRowsOfTheFinders() {
        const auto raster = FiscalReceiptHelper::_qrCodeEscPosBytes("https://a.b/q");
        QVERIFY(raster);
        // Skips the 11 header bytes and returns one 16-byte dot row as spaced hex. Six bytes take
        // 6 * 3 - 1 = 17 characters, hence the 17 in the comparisons.
        const auto row = [&](int y) { return raster->mid(11 + y * 16, 16).toHex(' '); };
        // Module row 0: seven dark finder modules (42 dots), a light one; the right finder ends on
        // dot 125, and the two dots past the image are 0.
        for (int y = 0; y < 6; ++y) {
            // 42 dark dots are five full bytes and two bits, ff five times and then c0. On the
            // right the finder begins at dot 126 - 42 = 84, in the middle of byte 10, which gives
            // 0f.
            QCOMPARE(row(y).left(17), QByteArray("ff ff ff ff ff c0"));
            QCOMPARE(row(y).right(17), QByteArray("0f ff ff ff ff fc"));
        }
        // Module row 1: dark, five light, dark, light.
        QCOMPARE(row(6).left(17), QByteArray("fc 00 00 00 0f c0"));
        // A module is six dot rows high, so rows 6 to 11 all belong to module row 1 and must be
        // equal.
        QCOMPARE(row(11), row(6));
    }

    void blockTravelsAsTheSameBytes() {
        FiscalReceiptData status;
        status.qrCodeUrl = addressOfLength(120);
        const auto block = FiscalReceiptHelper::buildFiscalBlock(status, 32);
        QVERIFY(block);
        // The conversion used for printing must not re-encode or alter the raster characters. A
        // single changed or added byte would shift the image rows, so the unbroken raster has to
        // appear in the output.
        const QByteArray printed = escPosTextBytes(*block);
        QVERIFY(printed.contains(*FiscalReceiptHelper::_qrCodeEscPosBytes(*status.qrCodeUrl)));
    }

    void onlyTheKeyAt32() {
        FiscalReceiptData status;
        status.chaveAcesso = key;
        // The optional is set but holds an empty string, which must count as missing: no protocol
        // heading is expected.
        status.protocolo = QString();
        const auto block = FiscalReceiptHelper::buildFiscalBlock(status, 32);
        QVERIFY(block);
        const QString eq = QString(32, '=');
        // The closing line about the QR code is expected although there is no address and so no
        // raster. Its blank line comes on top of the one that ends the key.
        const QString expected = QStringList{eq,
                                             spaces(4) + "CUPOM FISCAL ELETRONICO",
                                             spaces(2) + "DOCUMENTO AUXILIAR DA NFC-e",
                                             eq,
                                             "Chave de Acesso:",
                                             "3525 0312 3456 7800 0199 6500",
                                             "1000 0012 3410 0001 2345",
                                             ""}
                                     .join("\r\n") +
                                 "\r\n" + "\r\n" + spaces(4) + "Consulte o QR Code acima\r\n" + eq +
                                 "\r\n";
        QCOMPARE(*block, expected);
        // 1D 76 30 starts a raster image, so its absence shows that no picture was sent.
        QVERIFY(!block->contains(QString::fromLatin1("\x1D\x76\x30")));
    }

    void nothingKnownStillHasTitleAndTail() {
        // At 16 columns the titles are longer than the line and are cut, not wrapped: 23
        // characters become "CUPOM FISCAL ELE".
        const auto block = FiscalReceiptHelper::buildFiscalBlock({}, 16);
        QVERIFY(block);
        const QString eq = QString(16, '=');
        QCOMPARE(*block, eq + "\r\nCUPOM FISCAL ELE\r\nDOCUMENTO AUXILI\r\n" + eq + "\r\n\r\n" +
                             "Consulte o QR Co\r\n" + eq + "\r\n");
    }

    void textTooLongForAnyVersionFailsTheBlock() {
        FiscalReceiptData status;
        // The largest QR version holds 2331 bytes at level M, so 2400 cannot fit. The whole block
        // is then refused instead of being printed without its code.
        status.qrCodeUrl = addressOfLength(2400);
        QVERIFY(!FiscalReceiptHelper::buildFiscalBlock(status, 48));
    }

    // Groups are joined by single spaces while they fit. Nine groups take 9 * 4 + 8 = 44 columns
    // and a tenth would need 49, over 48; at 32 columns six groups take 29 and a seventh would
    // need 34.
    void keyWrapping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("48") << key << 48
                            << QStringList{"3525 0312 3456 7800 0199 6500 1000 0012 3410",
                                           "0001 2345"};
        QTest::newRow("32") << key << 32
                            << QStringList{"3525 0312 3456 7800 0199 6500",
                                           "1000 0012 3410 0001 2345"};
        QTest::newRow("short last group") << "1234567890" << 9 << QStringList{"1234 5678", "90"};
        // A group is never split, so a width below four still yields one whole group per line and
        // the line overruns.
        QTest::newRow("narrower than a group") << "12345678" << 3 << QStringList{"1234", "5678"};
        QTest::newRow("empty") << "" << 48 << QStringList{};
    }
    void keyWrapping() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        QCOMPARE(FiscalReceiptHelper::_wrapChave(text, width), lines);
    }

    // The two texts are 23 and 16 characters long, so the margins are 12 and 16 at 48 columns, and
    // 4 and 8 at 32.
    void watermark_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::newRow("48") << 48
                            << QString(48, '=') + "\r\n" + spaces(12) +
                                   "AMBIENTE DE HOMOLOGACAO\r\n" + spaces(16) +
                                   "SEM VALOR FISCAL\r\n" + QString(48, '=') + "\r\n";
        QTest::newRow("32") << 32
                            << QString(32, '=') + "\r\n" + spaces(4) +
                                   "AMBIENTE DE HOMOLOGACAO\r\n" + spaces(8) +
                                   "SEM VALOR FISCAL\r\n" + QString(32, '=') + "\r\n";
    }
    void watermark() {
        QFETCH(int, width);
        QFETCH(QString, text);
        QCOMPARE(FiscalReceiptHelper::buildHomologacaoWatermark(width), text);
    }
};

}  // namespace FiscalReceiptHelperTest

QTEST_GUILESS_MAIN(FiscalReceiptHelperTest::TestFiscalReceiptHelper)
#include "tst_fiscal_receipt_helper.moc"
