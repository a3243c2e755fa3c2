/*
 * Checks how a stored printer record travels between JSON and SavedPrinter, in both directions.
 * Text is parsed and handed to fromJson, the resulting fields are compared, and several cases then
 * call toJson to see which keys and values go back out. The cases share one frozen clock, because
 * a creation time that is absent or unreadable falls back to the current moment. Values that are
 * merely unknown are expected to give a default, while values of the wrong JSON type are expected
 * to throw.
 */
#include <QtTest>

#include "features/printer/domain/models/saved_printer.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace SavedPrinterTest {

namespace {

SavedPrinter read(const char* text) {
    return SavedPrinter::fromJson(Json::parse(text));
}

// The four per-origin flags of one family, as "1"/"0" in caixa, mesa, delivery, retirada order.
QString cancellationFlags(const SavedPrinter& p) {
    QString out;
    // The position carries the meaning: "0100" says that only mesa is set. One text comparison
    // thus covers four flags, and a failing one shows which origin differs.
    for (bool f : {p.receiveCancelamentoCaixa, p.receiveCancelamentoMesa,
                   p.receiveCancelamentoDelivery, p.receiveCancelamentoRetirada})
        out += f ? u'1' : u'0';
    return out;
}

QString comprovanteFlags(const SavedPrinter& p) {
    QString out;
    // Same order of origins as in cancellationFlags, so "0010" means delivery alone.
    for (bool f : {p.autoPrintComprovanteCaixa, p.autoPrintComprovanteMesa,
                   p.autoPrintComprovanteDelivery, p.autoPrintComprovanteRetirada})
        out += f ? u'1' : u'0';
    return out;
}

}  // namespace

// Qt Test finds the private slots by name. A slot ending in _data fills the table for the slot it
// is named after, which then runs once per row; init and cleanup surround each of those runs.
class TestSavedPrinter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The milliseconds are deliberately not zero: the written form must end in ".400". The
    // expected JSON text and the "not a date" row repeat this moment, so the three have to change
    // together.
    void init() { Clock::set(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30, 400))); }
    // Runs after a failed case too, so the frozen time cannot leak into whatever runs next.
    void cleanup() { Clock::reset(); }

    // A missing key is no error: each field falls back to its default, and writing then spells out
    // all 25 keys instead of leaving defaults out.
    void anEmptyObjectReadsAsTheDefaultsAndWritesAllKeys() {
        const SavedPrinter p = read("{}");
        QCOMPARE(p.id, QString());
        QCOMPARE(p.name, QString());
        QCOMPARE(p.address, QString());
        QCOMPARE(p.connectionType, PrinterConnectionType::wifi);
        // The port is held as text. A JSON number in its place is refused, as the "numeric port"
        // row shows.
        QCOMPARE(p.port, QStringLiteral("9100"));
        QCOMPARE(p.paperSize, QStringLiteral("80mm"));
        QVERIFY(!p.isDefault);
        QCOMPARE(p.viasImpressao, 1);
        // Exact equality works only because the clock stands still; with a running one the two
        // readings could differ by a millisecond.
        QCOMPARE(p.createdAt, Clock::now());
        QVERIFY(p.enabled && p.beepOnPrint && p.autoPrintConferencia && p.autoPrintFiscal &&
                p.autoPrintFechamento && p.autoPrintAbertura && p.autoPrintMovimento &&
                p.mostrarUltimaVenda);
        QCOMPARE(comprovanteFlags(p), QStringLiteral("1111"));
        QCOMPARE(cancellationFlags(p), QStringLiteral("1111"));

        // The whole text is compared, so the order of the keys and the compact form without spaces
        // are checked along with the values. A field added to the writer must be added here in its
        // place, and to the count below.
        QCOMPARE(QString::fromStdString(p.toJson().dump()),
                 QStringLiteral(
                     R"({"id":"","name":"","connection_type":"wifi","address":"","port":"9100",)"
                     R"("is_default":false,"paper_size":"80mm","auto_print_conferencia":true,)"
                     R"("auto_print_comprovante_caixa":true,"auto_print_comprovante_mesa":true,)"
                     R"("auto_print_comprovante_delivery":true,)"
                     R"("auto_print_comprovante_retirada":true,"auto_print_fiscal":true,)"
                     R"("auto_print_fechamento":true,"auto_print_abertura":true,)"
                     R"("auto_print_movimento":true,"mostrar_ultima_venda":true,)"
                     R"("vias_impressao":1,"receive_cancelamento_caixa":true,)"
                     R"("receive_cancelamento_mesa":true,"receive_cancelamento_delivery":true,)"
                     R"("receive_cancelamento_retirada":true,"enabled":true,)"
                     R"("beep_on_print":true,"created_at":"2026-03-04T10:20:30.400"})"));
        QCOMPARE(p.toJson().size(), 25u);
    }

    // One old key stands for the four flags of its family, and a flag's own key overrides it. In
    // "own key beside legacy wins", false first gives 0000, then the mesa key lifts the second
    // position to 0100. The other family stays at its default 1111.
    void legacyKeysFillThePerOriginFlags_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("cancellations");
        QTest::addColumn<QString>("comprovantes");
        QTest::newRow("legacy cancellations off") << R"({"receive_cancellations":false})"
                                                  << "0000"
                                                  << "1111";
        QTest::newRow("own key beside legacy wins")
            << R"({"receive_cancellations":false,"receive_cancelamento_mesa":true})"
            << "0100"
            << "1111";
        QTest::newRow("legacy receipt off") << R"({"auto_print_comprovante":false})"
                                            << "1111"
                                            << "0000";
        QTest::newRow("own receipt key beside legacy")
            << R"({"auto_print_comprovante":false,"auto_print_comprovante_delivery":true})"
            << "1111"
            << "0010";
        // Null is treated like a missing key and leaves the defaults standing. Text in the same
        // key is refused instead, see "legacy flag of another type".
        QTest::newRow("legacy null counts as absent")
            << R"({"receive_cancellations":null,"auto_print_comprovante":null})"
            << "1111"
            << "1111";
    }
    void legacyKeysFillThePerOriginFlags() {
        QFETCH(QString, json);
        QFETCH(QString, cancellations);
        QFETCH(QString, comprovantes);
        const SavedPrinter p = SavedPrinter::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(cancellationFlags(p), cancellations);
        QCOMPARE(comprovanteFlags(p), comprovantes);
        const std::string written = p.toJson().dump();
        // The old keys are read but not written back. The closing quote in the search text matters
        // for the receipt key, since "auto_print_comprovante_caixa" and its siblings begin with
        // the same letters.
        QVERIFY(written.find("\"receive_cancellations\"") == std::string::npos);
        QVERIFY(written.find("\"auto_print_comprovante\"") == std::string::npos);
    }

    // The vias column is the number as stored, copies is what copiesToPrint makes of it, and
    // columns follows from the paper size: 32 for "58mm", 48 in the other rows.
    void fieldsAreReadAsStored_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<PrinterConnectionType>("type");
        QTest::addColumn<qint64>("vias");
        QTest::addColumn<qint64>("copies");
        QTest::addColumn<int>("columns");
        QTest::newRow("usb, 58mm, two copies")
            << R"({"connection_type":"usb","paper_size":"58mm","vias_impressao":2})"
            << PrinterConnectionType::usb << qint64(2) << qint64(2) << 32;
        QTest::newRow("windows") << R"({"connection_type":"windows"})"
                                 << PrinterConnectionType::windows << qint64(1) << qint64(1) << 48;
        QTest::newRow("bluetooth")
            << R"({"connection_type":"bluetooth"})" << PrinterConnectionType::bluetooth << qint64(1)
            << qint64(1) << 48;
        // A text that names no known type is accepted and read as wifi, so such a record still
        // loads. The match is case-sensitive, which is why "USB" ends up here as well.
        QTest::newRow("unknown type reads wifi")
            << R"({"connection_type":"serial"})" << PrinterConnectionType::wifi << qint64(1)
            << qint64(1) << 48;
        QTest::newRow("upper-case name is unknown")
            << R"({"connection_type":"USB"})" << PrinterConnectionType::wifi << qint64(1)
            << qint64(1) << 48;
        // copiesToPrint lifts anything below 1 to 1: 0 and -3 both print once, while 2 stays 2.
        // The field itself keeps the stored number.
        QTest::newRow("zero copies kept, one printed")
            << R"({"vias_impressao":0})" << PrinterConnectionType::wifi << qint64(0) << qint64(1)
            << 48;
        QTest::newRow("negative copies kept, one printed")
            << R"({"vias_impressao":-3})" << PrinterConnectionType::wifi << qint64(-3) << qint64(1)
            << 48;
        // The paper size is matched letter for letter, so a space or capitals make it miss "58mm"
        // and take the 48 columns.
        QTest::newRow("58 mm spelt otherwise is wide")
            << R"({"paper_size":"58 mm"})" << PrinterConnectionType::wifi << qint64(1) << qint64(1)
            << 48;
        QTest::newRow("upper-case MM is wide")
            << R"({"paper_size":"58MM"})" << PrinterConnectionType::wifi << qint64(1) << qint64(1)
            << 48;
    }
    void fieldsAreReadAsStored() {
        QFETCH(QString, json);
        QFETCH(PrinterConnectionType, type);
        QFETCH(qint64, vias);
        QFETCH(qint64, copies);
        QFETCH(int, columns);
        const SavedPrinter p = SavedPrinter::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(p.connectionType, type);
        QCOMPARE(p.viasImpressao, vias);
        QCOMPARE(p.copiesToPrint(), copies);
        QCOMPARE(p.columns(), columns);
        // Writing uses the stored number and not the raised one: -3 goes back out as -3.
        QCOMPARE(p.toJson()["vias_impressao"].get<qint64>(), vias);
    }

    // Nothing is converted between JSON types; one wrong value rejects the whole record.
    void aValueOfAnotherTypeMakesTheRecordUnreadable_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("numeric id") << R"({"id":7})";
        QTest::newRow("numeric port") << R"({"port":9100})";
        QTest::newRow("flag as 1") << R"({"enabled":1})";
        QTest::newRow("flag as text") << R"({"is_default":"true"})";
        // Refused although it is a whole number: the decimal point makes it a floating-point value
        // in JSON terms, not an integer.
        QTest::newRow("copies as fraction") << R"({"vias_impressao":2.0})";
        QTest::newRow("copies as text") << R"({"vias_impressao":"2"})";
        QTest::newRow("legacy flag of another type") << R"({"receive_cancellations":"no"})";
        QTest::newRow("not an object") << R"(["id"])";
    }
    void aValueOfAnotherTypeMakesTheRecordUnreadable() {
        QFETCH(QString, json);
        // The eight texts are valid JSON, so the error comes from reading the fields and not from
        // parsing.
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 SavedPrinter::fromJson(Json::parse(json.toStdString())));
    }

    void theCreationTimeIsReadOrTakenAsNow_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QDateTime>("expected");
        // The text carries no zone and is read as local time, which is also what QDateTime assumes
        // when built from a date and a time.
        QTest::newRow("local with milliseconds")
            << R"({"created_at":"2025-12-01T08:09:10.123"})"
            << QDateTime(QDate(2025, 12, 1), QTime(8, 9, 10, 123));
        // Digits past the milliseconds are dropped: .123456 becomes 123.
        QTest::newRow("longer fraction") << R"({"created_at":"2025-12-01T08:09:10.123456"})"
                                         << QDateTime(QDate(2025, 12, 1), QTime(8, 9, 10, 123));
        QTest::newRow("without fraction") << R"({"created_at":"2025-12-01T08:09:10"})"
                                          << QDateTime(QDate(2025, 12, 1), QTime(8, 9, 10));
        // Text that is no date does not reject the record; it gives the frozen moment set in init.
        QTest::newRow("not a date")
            << R"({"created_at":"ontem"})" << QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30, 400));
    }
    void theCreationTimeIsReadOrTakenAsNow() {
        QFETCH(QString, json);
        QFETCH(QDateTime, expected);
        QCOMPARE(SavedPrinter::fromJson(Json::parse(json.toStdString())).createdAt, expected);
    }

    void aWrittenPrinterReadsBackTheSame() {
        // The values set here and below differ from the defaults, so a field lost while writing or
        // reading would come back as its default and fail the comparison. The dash in the name
        // also takes a non-ASCII character through the JSON text.
        SavedPrinter p{.id = QStringLiteral("p1"),
                       .name = QStringLiteral("Caixa — frente"),
                       .connectionType = PrinterConnectionType::usb,
                       .address = QStringLiteral("usbraw:0483:5743"),
                       .port = QStringLiteral("9101"),
                       .paperSize = QStringLiteral("58mm"),
                       .beepOnPrint = false};
        p.isDefault = true;
        p.viasImpressao = 3;
        p.receiveCancelamentoMesa = false;
        p.autoPrintComprovanteRetirada = false;
        p.mostrarUltimaVenda = false;
        QCOMPARE(SavedPrinter::fromJson(p.toJson()), p);
    }
};

}  // namespace SavedPrinterTest

// Runs on a QCoreApplication, so no display is needed. The moc file has to be included below
// because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(SavedPrinterTest::TestSavedPrinter)
#include "tst_saved_printer.moc"
