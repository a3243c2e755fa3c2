/*
 * Checks how expense rows and report pages are read from the back end's JSON, and the two answers
 * a row derives for itself: its label and whether it counts in the total. The reading tests parse
 * a literal body, hand it to a fromJson and compare optionals, so a missing field shows up as
 * different from one holding zero or false. The label test and the empty-field test run once per
 * row of the table that their _data function fills. No test needs a server or shares state with
 * another.
 */
#include <QtTest>

#include "features/expense/domain/models/despesa_report_result_model.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace DespesaReportResultModelTest {

class TestDespesaReportResultModel final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachKindHasItsLabel_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("label");
        QTest::newRow("discount") << "discount_on_product" << "Desconto no produto";
        QTest::newRow("free delivery") << "free_delivery" << "Entrega grátis";
        QTest::newRow("coupon") << "coupon_discount" << "Desconto de cupom";
        QTest::newRow("withdrawal") << "sangria" << "Sangria";
        QTest::newRow("refunded") << "cancelado_com_estorno" << "Cancelado com estorno";
        QTest::newRow("not refunded") << "cancelado_sem_estorno" << "Cancelado sem estorno";
        // A kind outside the known six comes back as its own label, so it still shows as some text
        // instead of a blank.
        QTest::newRow("unknown kind as sent") << "gorjeta" << "gorjeta";
    }
    void eachKindHasItsLabel() {
        QFETCH(QString, kind);
        QFETCH(QString, label);
        DespesaItem row;
        row.kind = kind;
        QCOMPARE(row.kindLabel(), label);
    }

    void theKindsComeInTheFilterOrder() {
        // List equality goes position by position, so moving a kind within all() fails this check
        // even if the set stays the same.
        QCOMPARE(DespesaKind::all(),
                 (QStringList{"discount_on_product", "free_delivery", "coupon_discount", "sangria",
                              "cancelado_com_estorno", "cancelado_sem_estorno"}));
        // A row whose kind was never set must give an empty label, so kindLabel() cannot assume
        // that the optional holds a value.
        QCOMPARE(DespesaItem{}.kindLabel(), QString());
    }

    void aRowReadsEveryField() {
        const DespesaItem row = DespesaItem::fromJson(Json::parse(R"({
            "uid":"coupon-17","kind":"coupon_discount","amount":12,"order_id":4411,
            "description":"Cupom BEMVINDO","created_at":"2025-06-30T14:05:00Z",
            "counts_in_total":false,"extra":"ignored"})"));
        QCOMPARE(row.uid, std::optional<QString>("coupon-17"));
        QCOMPARE(row.kind, std::optional<QString>("coupon_discount"));
        QCOMPARE(row.amount, std::optional<double>(12));
        QCOMPARE(row.orderId, std::optional<qint64>(4411));
        QCOMPARE(row.description, std::optional<QString>("Cupom BEMVINDO"));
        QCOMPARE(row.createdAt, std::optional<QString>("2025-06-30T14:05:00Z"));
        QCOMPARE(row.countsInTotal, std::optional<bool>(false));
        QVERIFY(!row.countsInTotalOrTrue());
    }

    // Absent and null are both empty; what counts in the total without the flag is the back
    // end's own reading: yes.
    void absentAndNullFieldsAreEmpty_data() {
        QTest::addColumn<QString>("body");
        QTest::newRow("absent") << "{}";
        QTest::newRow("null") << R"({"uid":null,"kind":null,"amount":null,"order_id":null,
            "description":null,"created_at":null,"counts_in_total":null})";
    }
    void absentAndNullFieldsAreEmpty() {
        QFETCH(QString, body);
        const DespesaItem row = DespesaItem::fromJson(Json::parse(body.toStdString()));
        QVERIFY(!row.uid && !row.kind && !row.amount && !row.orderId && !row.description &&
                !row.createdAt && !row.countsInTotal);
        QVERIFY(row.countsInTotalOrTrue());
    }

    // The back end's other ways of writing the same values.
    void looseValuesReadAsWhatTheyMean() {
        // Numbers and strings stand in for one another: 981 becomes the text "981", "7.50" the
        // number 7.5, "12" the integer 12, and 0 or "1" a flag.
        const DespesaItem row = DespesaItem::fromJson(Json::parse(
            R"({"uid":981,"amount":"7.50","order_id":"12","counts_in_total":0})"));
        QCOMPARE(row.uid, std::optional<QString>("981"));
        QCOMPARE(row.amount, std::optional<double>(7.5));
        QCOMPARE(row.orderId, std::optional<qint64>(12));
        QCOMPARE(row.countsInTotal, std::optional<bool>(false));
        QCOMPARE(DespesaItem::fromJson(Json::parse(R"({"counts_in_total":"1"})")).countsInTotal,
                 std::optional<bool>(true));
    }

    void aPageReadsItsTotalsAndRows() {
        const DespesaReportResponse page = DespesaReportResponse::fromJson(Json::parse(R"({
            "total_size":43,"limit":20,"total_despesas":1520.35,"total_informativo":89.9,
            "items":[{"uid":"a"},{"uid":"b"}]})"));
        QCOMPARE(page.totalSize, std::optional<qint64>(43));
        QCOMPARE(page.limit, std::optional<qint64>(20));
        QCOMPARE(page.totalDespesas, std::optional<double>(1520.35));
        QCOMPARE(page.totalInformativo, std::optional<double>(89.9));
        // items is an optional list, dereferenced here because the body carries it; total_size
        // stays 43 as sent, although the body holds two rows.
        QCOMPARE(page.items->size(), 2);
        QCOMPARE(page.items->at(1).uid, std::optional<QString>("b"));

        const DespesaReportResponse bare = DespesaReportResponse::fromJson(Json::parse(
            R"({"items":null})"));
        QVERIFY(!bare.totalSize && !bare.totalDespesas && !bare.totalInformativo && !bare.items);
        // A row that is not an object throws out of the page's fromJson instead of being skipped,
        // so a caller has to be ready for JsonReadError.
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 DespesaReportResponse::fromJson(Json::parse(R"({"items":[1]})")));
    }
};

}  // namespace DespesaReportResultModelTest

QTEST_GUILESS_MAIN(DespesaReportResultModelTest::TestDespesaReportResultModel)
#include "tst_despesa_report_result_model.moc"
