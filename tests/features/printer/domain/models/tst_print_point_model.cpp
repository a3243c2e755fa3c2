/*
 * Checks the print point record: reading it from JSON with defaults and older keys, writing it,
 * copying it with changes, and viewing it as a saved printer. Missing and null values fall back to
 * defaults, while a value of the wrong type makes the whole record unreadable. A filled sample
 * point serves the round trip, copy and view cases, and comparing whole records there reveals a
 * field that was lost on the way.
 */
#include <QtTest>

#include "features/printer/domain/models/print_point_model.h"
#include "features/printer/domain/models/saved_printer.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PrintPointModelTest {

namespace {

// Many values differ from the defaults on purpose, such as the type, the paper size and three
// flags that are off. A field dropped while writing or copying would return to its default and
// break the comparison. The initializers must follow the order in which the fields are declared.
PrintPointModel kitchen() {
    return PrintPointModel{.id = QStringLiteral("pt-1"),
                           .printerName = QStringLiteral("Cozinha"),
                           .connectionType = PrinterConnectionType::windows,
                           .address = QStringLiteral("[Windows] EPSON TM-T20"),
                           .port = QStringLiteral("9100"),
                           .paperSize = QStringLiteral("58mm"),
                           .productIds = {7, 9},
                           .comandaCaixa = true,
                           .comandaMesa = false,
                           .comandaDelivery = true,
                           .comandaRetirada = true,
                           .receiveCancelamentoCaixa = false,
                           .receiveCancelamentoMesa = true,
                           .receiveCancelamentoDelivery = true,
                           .receiveCancelamentoRetirada = true,
                           .enabled = true,
                           .beepOnPrint = false};
}

}  // namespace

class TestPrintPointModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Compares the written text and not the fields, so the order of the keys is checked together
    // with the default values.
    void anEmptyObjectReadsAsTheDefaultsInWritingOrder() {
        const PrintPointModel p = PrintPointModel::fromJson(Json::object());
        QCOMPARE(QString::fromStdString(p.toJson().dump()),
                 QStringLiteral(
                     R"({"id":"","printer_name":"","connection_type":"wifi","address":"",)"
                     R"("port":"9100","paper_size":"80mm","product_ids":[],)"
                     R"("comanda_caixa":true,"comanda_mesa":true,"comanda_delivery":true,)"
                     R"("comanda_retirada":true,"receive_cancelamento_caixa":true,)"
                     R"("receive_cancelamento_mesa":true,"receive_cancelamento_delivery":true,)"
                     R"("receive_cancelamento_retirada":true,"enabled":true,)"
                     R"("beep_on_print":true})"));
    }

    void nullsAndLegacyKeysRead_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QList<qint64>>("products");
        QTest::addColumn<QString>("cancellations");
        QTest::newRow("null products") << R"({"product_ids":null})" << QList<qint64>{} << "1111";
        // The list is kept as it stands: it is not sorted, and the repeated 12 stays.
        QTest::newRow("products kept in order")
            << R"({"product_ids":[12,3,12]})" << QList<qint64>{12, 3, 12} << "1111";
        // The single older flag stands in for the four cancellation flags when they have no keys
        // of their own.
        QTest::newRow("legacy cancellations off")
            << R"({"receive_cancellations":false})" << QList<qint64>{} << "0000";
        // Only the flag with its own key escapes the older value, hence a one in the last
        // position.
        QTest::newRow("own flag beside legacy")
            << R"({"receive_cancellations":false,"receive_cancelamento_retirada":true})"
            << QList<qint64>{} << "0001";
        QTest::newRow("null flags take defaults")
            << R"({"receive_cancelamento_caixa":null,"enabled":null})" << QList<qint64>{} << "1111";
    }
    void nullsAndLegacyKeysRead() {
        QFETCH(QString, json);
        QFETCH(QList<qint64>, products);
        QFETCH(QString, cancellations);
        const PrintPointModel p = PrintPointModel::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(p.productIds, products);
        QString flags;
        // The order here fixes the meaning of the expected text: caixa, mesa, delivery, retirada.
        for (bool f : {p.receiveCancelamentoCaixa, p.receiveCancelamentoMesa,
                       p.receiveCancelamentoDelivery, p.receiveCancelamentoRetirada})
            flags += f ? u'1' : u'0';
        QCOMPARE(flags, cancellations);
        // Holds for every row, including the one where "enabled" is null and has to take its
        // default.
        QVERIFY(p.enabled);
    }

    void aValueOfAnotherTypeMakesThePointUnreadable_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("numeric id") << R"({"id":3})";
        // One bad entry spoils the whole point; it is not skipped while the 1 beside it is kept.
        QTest::newRow("product id as text") << R"({"product_ids":[1,"2"]})";
        // A fraction is refused and not cut down to 1, which would quietly assign another product.
        QTest::newRow("product id as fraction") << R"({"product_ids":[1.5]})";
        QTest::newRow("products not a list") << R"({"product_ids":7})";
        // Zero is not taken as false. Null would be accepted as absent, but a number is not.
        QTest::newRow("comanda flag as number") << R"({"comanda_mesa":0})";
    }
    void aValueOfAnotherTypeMakesThePointUnreadable() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 PrintPointModel::fromJson(Json::parse(json.toStdString())));
    }

    void aWrittenPointReadsBackTheSame() {
        // The sample is built twice, so the comparison is by value across two separate records.
        QCOMPARE(PrintPointModel::fromJson(kitchen().toJson()), kitchen());
    }

    void copyWithChangesOnlyWhatItIsGiven() {
        const PrintPointModel original = kitchen();
        // The first argument is the enabled flag. The product list is not given, so it must be
        // carried over.
        const PrintPointModel disabled = original.copyWith(false);
        QVERIFY(!disabled.enabled);
        QCOMPARE(disabled.productIds, original.productIds);
        // Switching the flag back must give the original again, which shows that no other field
        // changed in the copy.
        QCOMPARE(disabled.copyWith(true), original);

        // An empty first argument means "keep", which is different from passing false; the point
        // stays enabled while its products are replaced.
        const PrintPointModel moved = original.copyWith(std::nullopt, QList<qint64>{42});
        QCOMPARE(moved.productIds, QList<qint64>{42});
        QVERIFY(moved.enabled);
        QCOMPARE(moved.copyWith(std::nullopt, original.productIds), original);
    }

    void thePrinterViewCarriesTransportAndDefaults() {
        // The view takes its creation time from the clock, so the time is fixed during the
        // conversion.
        Clock::set(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        const SavedPrinter view = kitchen().toSavedPrinter();
        // Reset before the first check, because a failed comparison leaves the function at once
        // and would keep the fixed time for later cases.
        Clock::reset();
        QCOMPARE(view.id, QStringLiteral("pt-1"));
        QCOMPARE(view.name, QStringLiteral("Cozinha"));
        QCOMPARE(view.connectionType, PrinterConnectionType::windows);
        QCOMPARE(view.address, QStringLiteral("[Windows] EPSON TM-T20"));
        QCOMPARE(view.paperSize, QStringLiteral("58mm"));
        // The width follows from the point's paper size: 58mm gives 32 columns.
        QCOMPARE(view.columns(), 32);
        QVERIFY(!view.beepOnPrint);
        // A point has no default mark and no number of copies among the fields set above, so the
        // view fills them in: not the default printer, and one copy.
        QVERIFY(!view.isDefault);
        QVERIFY(view.enabled);
        QCOMPARE(view.viasImpressao, 1);
        // The point's own cancellation flags stay on the point; the view has the printer's.
        QVERIFY(view.receiveCancelamentoCaixa);
        // The exact second matches the fixed clock, so the time was taken during the conversion
        // and not from the point.
        QCOMPARE(view.createdAt, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    }
};

}  // namespace PrintPointModelTest

QTEST_GUILESS_MAIN(PrintPointModelTest::TestPrintPointModel)
#include "tst_print_point_model.moc"
