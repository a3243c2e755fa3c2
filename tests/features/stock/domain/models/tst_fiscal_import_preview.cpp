/*
 * Checks how a purchase invoice preview is read from JSON and how a confirmation item is written
 * out. Each reading test turns a literal text into Json through parsed(), hands it to a fromJson,
 * then compares fields or expects a JsonReadError. The tests share no state, so their order does
 * not matter. Two of them are driven by tables: QtTest calls the slot ending in _data first, then
 * runs the slot of the same name once per row.
 */
#include <QtTest>

#include "features/stock/domain/models/fiscal_import_preview.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace FiscalImportPreviewTest {

namespace {

// A text that does not parse becomes a default Json instead of stopping the test here, so a
// mistyped literal shows up only in what fromJson makes of it.
Json parsed(const char* text) {
    return json::parse(text).value_or(Json());
}

}  // namespace

// The preview of a purchase invoice read strictly: what is absent takes its default, what is of
// another type makes the whole answer unreadable, and the three numbers are read leniently.
class TestFiscalImportPreview : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aFullAnswerReadsEveryField() {
        const FiscalPurchaseImportPreviewModel p = FiscalPurchaseImportPreviewModel::fromJson(
            parsed(R"({"import_id":12,"emitter":{"cnpj":"12.345.678/0001-99","name":"Central"},
                       "supplier":{"id":4,"name":"Distribuidora Central"},
                       "items":[{"numero_item":1,"codigo":"A1","ean":"789","descricao":"Farinha",
                                 "ncm":"11010010","cfop":"5102","unidade":"KG","quantidade":2.5,
                                 "valor_unitario":"12.5","valor_total":31.25}]})"));
        QCOMPARE(p.importId, 12);
        QCOMPARE(p.emitter.cnpj, QStringLiteral("12.345.678/0001-99"));
        QCOMPARE(p.supplier->id, std::optional<qint64>(4));
        // The emitter of the same answer is named "Central", so this also shows that the
        // supplier's own name wins over the issuer's.
        QCOMPARE(p.supplierName(), QStringLiteral("Distribuidora Central"));
        // A failed QCOMPARE returns from the slot, so this check keeps first() from being called
        // on an empty list.
        QCOMPARE(p.items.size(), 1);
        const FiscalImportItemModel& line = p.items.first();
        QCOMPARE(line.numeroItem, 1);
        QCOMPARE(line.codigo, QStringLiteral("A1"));
        QCOMPARE(line.ean, std::optional<QString>(QStringLiteral("789")));
        QCOMPARE(line.descricao, QStringLiteral("Farinha"));
        QCOMPARE(line.ncm, QStringLiteral("11010010"));
        QCOMPARE(line.cfop, QStringLiteral("5102"));
        QCOMPARE(line.unidade, QStringLiteral("KG"));
        QCOMPARE(line.quantidade, 2.5);
        // The unit price is sent as the text "12.5" while the other two are plain JSON numbers;
        // both forms end up as a double.
        QCOMPARE(line.valorUnitario, 12.5);
        QCOMPARE(line.valorTotal, 31.25);
    }

    void whatIsAbsentTakesItsDefault() {
        // The two lines cover both ways a value can be missing: {} lacks numero_item, the other
        // sends it as null.
        const FiscalPurchaseImportPreviewModel p = FiscalPurchaseImportPreviewModel::fromJson(
            parsed(R"({"import_id":3,"emitter":null,"items":[{},{"numero_item":null}]})"));
        QCOMPARE(p.emitter.cnpj, QString());
        QCOMPARE(p.emitter.name, QString());
        QVERIFY(!p.supplier);
        QCOMPARE(p.supplierName(), QString());
        QCOMPARE(p.items.size(), 2);
        for (const FiscalImportItemModel& line : p.items) {
            QCOMPARE(line.numeroItem, 0);
            QCOMPARE(line.descricao, QString());
            QVERIFY(!line.ean);
            QCOMPARE(line.quantidade, 0.0);
        }
        const FiscalPurchaseImportPreviewModel bare =
            FiscalPurchaseImportPreviewModel::fromJson(parsed(R"({"import_id":4})"));
        QVERIFY(bare.items.isEmpty());
        // A supplier the back end does not name leaves the issuer's name on the header.
        const FiscalPurchaseImportPreviewModel unnamed = FiscalPurchaseImportPreviewModel::fromJson(
            parsed(R"({"import_id":5,"emitter":{"name":"Emitente SA"},"supplier":{"id":9}})"));
        QCOMPARE(unnamed.supplierName(), QStringLiteral("Emitente SA"));
    }

    // Each value is a piece of raw JSON, so a text row carries its own quotes.
    void theNumbersAreReadLeniently_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("read");
        QTest::newRow("integer") << QByteArray("3") << 3.0;
        QTest::newRow("fraction") << QByteArray("2.75") << 2.75;
        QTest::newRow("text") << QByteArray(R"("3")") << 3.0;
        QTest::newRow("text with a point") << QByteArray(R"("12.5")") << 12.5;
        // A decimal comma spoils the whole text: the result is 0.0, neither 3.5 nor the leading 3.
        QTest::newRow("text with a comma") << QByteArray(R"("3,5")") << 0.0;
        QTest::newRow("word") << QByteArray(R"("três")") << 0.0;
        QTest::newRow("null") << QByteArray("null") << 0.0;
        QTest::newRow("boolean") << QByteArray("true") << 0.0;
        QTest::newRow("object") << QByteArray("{}") << 0.0;
    }
    void theNumbersAreReadLeniently() {
        QFETCH(QByteArray, value);
        QFETCH(double, read);
        // Each row runs for the three keys in turn, so the nine rows make 27 reads.
        for (const char* key : {"quantidade", "valor_unitario", "valor_total"}) {
            const QByteArray text = "{\"" + QByteArray(key) + "\":" + value + "}";
            const FiscalImportItemModel line =
                FiscalImportItemModel::fromJson(parsed(text.constData()));
            // The last branch takes whatever key is left, so a key added to the list above needs a
            // branch of its own or it is compared with valorTotal.
            const double got = QByteArray(key) == "quantidade"       ? line.quantidade
                               : QByteArray(key) == "valor_unitario" ? line.valorUnitario
                                                                     : line.valorTotal;
            QCOMPARE(got, read);
        }
    }

    // The rows from "emitter as text" to "barcode as boolean" carry a valid import_id of 7, so the
    // value named by the row is the only cause of the error.
    void aValueOfAnotherTypeMakesTheAnswerUnreadable_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("no import id") << QByteArray(R"({"items":[]})");
        QTest::newRow("import id as text") << QByteArray(R"({"import_id":"7"})");
        QTest::newRow("import id as fraction") << QByteArray(R"({"import_id":7.5})");
        QTest::newRow("emitter as text") << QByteArray(R"({"import_id":7,"emitter":"x"})");
        QTest::newRow("cnpj as number") << QByteArray(R"({"import_id":7,"emitter":{"cnpj":123}})");
        QTest::newRow("supplier as list") << QByteArray(R"({"import_id":7,"supplier":[]})");
        QTest::newRow("supplier id as text")
            << QByteArray(R"({"import_id":7,"supplier":{"id":"4"}})");
        QTest::newRow("items as object") << QByteArray(R"({"import_id":7,"items":{}})");
        QTest::newRow("a line as text") << QByteArray(R"({"import_id":7,"items":["x"]})");
        QTest::newRow("line number as fraction")
            << QByteArray(R"({"import_id":7,"items":[{"numero_item":1.5}]})");
        // Digits in a text are refused here, although the same form is accepted for quantidade.
        QTest::newRow("line number as text")
            << QByteArray(R"({"import_id":7,"items":[{"numero_item":"1"}]})");
        QTest::newRow("description as number")
            << QByteArray(R"({"import_id":7,"items":[{"descricao":5}]})");
        QTest::newRow("barcode as boolean")
            << QByteArray(R"({"import_id":7,"items":[{"ean":false}]})");
        QTest::newRow("not an object") << QByteArray("[]");
    }
    void aValueOfAnotherTypeMakesTheAnswerUnreadable() {
        QFETCH(QByteArray, answer);
        // Only a JsonReadError passes; no exception, or one of another type, fails the row.
        QVERIFY_THROWS_EXCEPTION(
            JsonReadError, FiscalPurchaseImportPreviewModel::fromJson(parsed(answer.constData())));
    }

    void aConfirmationItemKeepsItsKeyOrder() {
        // The braces fill the fields by position (product, quantity, price), and comparing the
        // serialized text rather than the values is what makes the key order count.
        QCOMPARE(json::serialize(FiscalImportConfirmItem{31, 4, 12.5}.toJson()),
                 std::string(R"({"product_id":31,"quantity":4,"unit_price":12.5})"));
        // A price of zero is still written as a real number, 0.0, while the quantity stays a bare
        // integer.
        QCOMPARE(json::serialize(FiscalImportConfirmItem{2, 1, 0}.toJson()),
                 std::string(R"({"product_id":2,"quantity":1,"unit_price":0.0})"));
    }
};

}  // namespace FiscalImportPreviewTest

// Builds a main() that runs this one class without a GUI. The .moc include has to follow the
// class, because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(FiscalImportPreviewTest::TestFiscalImportPreview)
#include "tst_fiscal_import_preview.moc"
