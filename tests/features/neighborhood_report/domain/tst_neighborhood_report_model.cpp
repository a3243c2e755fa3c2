/*
 * Checks how the report's JSON becomes rows and totals, and how the rows are ordered for the
 * cards. Three data-driven tests go from the small to the large: one row through
 * NeighborhoodReportSummary, the whole answer through NeighborhoodReportResponse, and then the
 * answer's rows through neighborhoodCardOrder. The text is parsed first, so the cases concern
 * missing, null or oddly typed fields and not broken JSON.
 */
#include <QtTest>

#include "features/neighborhood_report/domain/models/neighborhood_report_model.h"
#include "util/json.h"

namespace NeighborhoodReportModelTest {

namespace {

// The names in list order, with repeats kept, so that two unmatched rows can be told from one.
QStringList namesOf(const QList<NeighborhoodReportSummary>& rows) {
    QStringList names;
    for (const NeighborhoodReportSummary& row : rows) names.append(row.neighborhood);
    return names;
}

}  // namespace

// The neighbourhood report's answer as the back end writes it: names that may be missing,
// amounts as numbers or numeric texts, and the order the screen lists the rows in.
class TestNeighborhoodReportModel final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row holds one JSON object and the values expected from it. A field left out of the JSON
    // is expected as 0, never as an error.
    void aRow_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("orders");
        QTest::addColumn<double>("sold");
        QTest::addColumn<double>("fee");
        QTest::addColumn<bool>("unmatched");
        QTest::newRow("a named row, amounts as numbers")
            << QByteArray(R"({"neighborhood":"Centro","total_orders":12,)"
                          R"("total_order_value":845.5,"total_delivery_fee":60})")
            << "Centro" << qint64(12) << 845.5 << 60.0 << false;
        // Numeric texts give the same values as numbers: "845.50" reads as 845.5 and "12" as 12.
        QTest::newRow("amounts as numeric texts read the same")
            << QByteArray(R"({"neighborhood":"Centro","total_orders":"12",)"
                          R"("total_order_value":"845.50","total_delivery_fee":"60.00"})")
            << "Centro" << qint64(12) << 845.5 << 60.0 << false;
        // The row gets the fixed text as its name. Its order value is not in the JSON, so 0.0 is
        // expected.
        QTest::newRow("a null name is the unmatched row")
            << QByteArray(R"({"neighborhood":null,"total_orders":3,"total_delivery_fee":"7.5"})")
            << "Sem bairro encontrado" << qint64(3) << 0.0 << 7.5 << true;
        QTest::newRow("a missing name is the unmatched row")
            << QByteArray(R"({"total_orders":1})") << "Sem bairro encontrado" << qint64(1) << 0.0
            << 0.0 << true;
        // A name that arrives as this very text counts as unmatched too, just like a null one.
        QTest::newRow("the name sent as the unmatched text")
            << QByteArray(R"({"neighborhood":"Sem bairro encontrado","total_orders":2})")
            << "Sem bairro encontrado" << qint64(2) << 0.0 << 0.0 << true;
        // The comparison is exact: a small first letter makes it an ordinary name, and
        // isUnmatched() is false.
        QTest::newRow("a name that only resembles it is matched")
            << QByteArray(R"({"neighborhood":"sem bairro encontrado"})") << "sem bairro encontrado"
            << qint64(0) << 0.0 << 0.0 << false;
        // A text that is not a number and an object in place of an amount both give 0 without
        // throwing. "R$ 10" is not read as 10 either: the whole text has to be numeric.
        QTest::newRow("unreadable amounts read as 0")
            << QByteArray(R"({"neighborhood":"Vila Nova","total_orders":"muitos",)"
                          R"("total_order_value":"R$ 10","total_delivery_fee":{"v":1}})")
            << "Vila Nova" << qint64(0) << 0.0 << 0.0 << false;
    }
    void aRow() {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(qint64, orders);
        QFETCH(double, sold);
        QFETCH(double, fee);
        QFETCH(bool, unmatched);
        const NeighborhoodReportSummary row =
            NeighborhoodReportSummary::fromJson(Json::parse(json.constData()));
        QCOMPARE(row.neighborhood, name);
        QCOMPARE(row.totalOrders, orders);
        // QCOMPARE compares doubles with a small relative tolerance, so a value read from a text
        // need not match to the last bit.
        QCOMPARE(row.totalOrderValue, sold);
        QCOMPARE(row.totalDeliveryFee, fee);
        QCOMPARE(row.isUnmatched(), unmatched);
    }

    // An empty text in the "top" column stands for no top neighbourhood at all.
    void theAnswer_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("orders");
        QTest::addColumn<double>("sold");
        QTest::addColumn<double>("fee");
        QTest::addColumn<QString>("top");
        QTest::addColumn<int>("rows");
        // The empty object in the summary still counts as a row, hence 2. The "x" as an end date
        // does not keep the rest from being read.
        QTest::newRow("totals as texts, a top neighbourhood")
            << QByteArray(R"({"totals":{"total_orders":15,"total_order_value":"900.10",)"
                          R"("total_delivery_fee":"75.00"},"summary":[{"neighborhood":"A"},{}],)"
                          R"("top_neighborhood":"A","date_from":"2025-03-01","date_to":"x"})")
            << qint64(15) << 900.1 << 75.0 << "A" << 2;
        QTest::newRow("no top neighbourhood")
            << QByteArray(R"({"totals":{"total_orders":0},"summary":[],"top_neighborhood":null})")
            << qint64(0) << 0.0 << 0.0 << "" << 0;
        // Totals, summary and top name are all missing, and the answer is still built, with zeros
        // and no rows.
        QTest::newRow("nothing but an object")
            << QByteArray("{}") << qint64(0) << 0.0 << 0.0 << "" << 0;
    }
    void theAnswer() {
        QFETCH(QByteArray, json);
        QFETCH(qint64, orders);
        QFETCH(double, sold);
        QFETCH(double, fee);
        QFETCH(QString, top);
        QFETCH(int, rows);
        const NeighborhoodReportResponse answer =
            NeighborhoodReportResponse::fromJson(Json::parse(json.constData()));
        QCOMPARE(answer.totalOrders, orders);
        QCOMPARE(answer.totalOrderValue, sold);
        QCOMPARE(answer.totalDeliveryFee, fee);
        QCOMPARE(answer.topNeighborhood.value_or(QString()), top);
        // The line above cannot tell a missing name from an empty one, as both give an empty text.
        // This one requires the value to be truly absent.
        QCOMPARE(answer.topNeighborhood.has_value(), !top.isEmpty());
        QCOMPARE(answer.summary.size(), rows);
    }

    // Two orders are given for each case: the one the answer keeps and the one the cards show.
    void theCardOrder_data() {
        QTest::addColumn<QByteArray>("summary");
        QTest::addColumn<QStringList>("received");
        QTest::addColumn<QStringList>("cards");
        // Taken from the model, while the JSON below spells the text out, so the rows also tie the
        // two together.
        const QString none = NeighborhoodReportSummary::unmatchedName;
        QTest::newRow("an unmatched row sent first goes last")
            << QByteArray(R"([{"neighborhood":null},{"neighborhood":"Centro"},)"
                          R"({"neighborhood":"Aldeota"}])")
            << QStringList{none, "Centro", "Aldeota"} << QStringList{"Centro", "Aldeota", none};
        // Alphabetical order would put "Aldeota" first; instead only the unmatched row moves, from
        // third to last.
        QTest::newRow("the named rows keep the order received, not sorted")
            << QByteArray(R"([{"neighborhood":"Zona Sul"},{"neighborhood":"Benfica"},)"
                          R"({"neighborhood":"Sem bairro encontrado"},{"neighborhood":"Aldeota"}])")
            << QStringList{"Zona Sul", "Benfica", none, "Aldeota"}
            << QStringList{"Zona Sul", "Benfica", "Aldeota", none};
        // One row has no name and the other is sent with the fixed text. Both get the same name
        // and move behind "Centro".
        QTest::newRow("two unmatched rows both go last")
            << QByteArray(R"([{"total_orders":1},{"neighborhood":"Centro"},)"
                          R"({"neighborhood":"Sem bairro encontrado","total_orders":2}])")
            << QStringList{none, "Centro", none} << QStringList{"Centro", none, none};
        // An empty list goes through both steps and stays empty.
        QTest::newRow("none") << QByteArray("[]") << QStringList{} << QStringList{};
    }
    void theCardOrder() {
        QFETCH(QByteArray, summary);
        QFETCH(QStringList, received);
        QFETCH(QStringList, cards);
        // Each case supplies only the array; it is wrapped here into an answer whose other fields
        // are missing.
        const QByteArray json = R"({"summary":)" + summary + "}";
        const NeighborhoodReportResponse answer =
            NeighborhoodReportResponse::fromJson(Json::parse(json.constData()));
        // The answer keeps the order received, which the exports write.
        QCOMPARE(namesOf(answer.summary), received);
        // Ordering works from answer.summary, whose own order was checked just above.
        QCOMPARE(namesOf(neighborhoodCardOrder(answer.summary)), cards);
    }
};

}  // namespace NeighborhoodReportModelTest

QTEST_MAIN(NeighborhoodReportModelTest::TestNeighborhoodReportModel)
#include "tst_neighborhood_report_model.moc"
