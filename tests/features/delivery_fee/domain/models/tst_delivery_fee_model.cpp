/*
 * Checks how DeliveryFeeModel reads a server record and what it writes for a creation. The reading
 * test runs once per data row: it parses the row's JSON text, builds the model and compares its
 * fields, while the writing test compares the dumped text as a whole.
 */
#include <QtTest>

#include "features/delivery_fee/domain/models/delivery_fee_model.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace DeliveryFeeModelTest {

// A fee record as the server writes it, loosely typed, and the body of a creation.
class TestDeliveryFeeModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs readsLeniently() once for each row here; the columns are fetched there by name
    // and type, so both places must change together.
    void readsLeniently_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("neighborhood");
        QTest::addColumn<double>("fee");
        QTest::addColumn<bool>("active");
        // -1 stands for no id.
        QTest::newRow("numbers")
            << R"({"id":3,"neighborhood":"Centro","delivery_fee":5.5,"status":1})" << qint64(3)
            << "Centro" << 5.5 << true;
        // A boolean true counts as active, just as the number 1 does.
        QTest::newRow("texts")
            << R"({"id":"12","neighborhood":"Lapa","delivery_fee":"7.25","status":true})"
            << qint64(12) << "Lapa" << 7.25 << true;
        // The text "1" does not, and "7,50" gives 0 rather than 7 or 7.5.
        QTest::newRow("decimal comma reads as 0, text 1 is inactive")
            << R"({"id":4,"neighborhood":"Moema","delivery_fee":"7,50","status":"1"})" << qint64(4)
            << "Moema" << 0.0 << false;
        // 4.0 is a fractional number to the JSON parser, so it is not taken as the id 4.
        QTest::newRow("number 0 is inactive, fraction id is none")
            << R"({"id":4.0,"neighborhood":"Sé","delivery_fee":0,"status":0})" << qint64(-1) << "Sé"
            << 0.0 << false;
        // A null name reads as empty text, and a missing status as inactive.
        QTest::newRow("absent and null")
            << R"({"neighborhood":null,"delivery_fee":null})" << qint64(-1) << "" << 0.0 << false;
        QTest::newRow("unparsable id, numeric name")
            << R"({"id":"doze","neighborhood":15,"delivery_fee":"x","status":false})" << qint64(-1)
            << "15" << 0.0 << false;
    }
    void readsLeniently() {
        QFETCH(QString, record);
        QFETCH(qint64, id);
        QFETCH(QString, neighborhood);
        QFETCH(double, fee);
        QFETCH(bool, active);
        // The parse result is dereferenced unchecked, so each record has to be valid JSON.
        const DeliveryFeeModel model =
            DeliveryFeeModel::fromJson(*json::parse(record.toStdString()));
        QCOMPARE(model.id.value_or(-1), id);
        QCOMPARE(model.neighborhood, neighborhood);
        QCOMPARE(model.deliveryFee, fee);
        QCOMPARE(model.status, active);
    }

    // The id is set to prove that it is left out. Comparing the text also pins the key order and
    // the status as true, not as the 1 that the server's records use.
    void writesTheCreationBodyWithoutTheId() {
        DeliveryFeeModel model;
        model.id = 9;
        model.neighborhood = QStringLiteral("São José");
        model.deliveryFee = 6.5;
        model.status = true;
        QCOMPARE(QString::fromStdString(model.toJson().dump()),
                 QStringLiteral(R"({"neighborhood":"São José","delivery_fee":6.5,"status":true})"));
    }
};

}  // namespace DeliveryFeeModelTest

QTEST_GUILESS_MAIN(DeliveryFeeModelTest::TestDeliveryFeeModel)
#include "tst_delivery_fee_model.moc"
