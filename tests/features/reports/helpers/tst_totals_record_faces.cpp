/*
 * Checks how commission and service fee records turn into the cards of the summary's detail. Each
 * data row holds a fragment of JSON fields; commissionFace and feeFace wrap it into one record,
 * parse it and convert it, and the resulting face is compared field by field, with cellsOf and
 * inksOf flattening its cells into plain lists. The money texts depend on the configuration that
 * init installs before every row, so expectations such as "R$ 80.00" hold only after it has run.
 */
#include <QtTest>

#include "features/reports/helpers/totals_record_faces.h"
#include "helper/get_di.h"
#include "support/splash_config_fixture.h"
#include "util/json.h"

namespace TotalsRecordFacesTest {

namespace {

using Face = TotalsRecordFace;
using Ink = TotalsRecordFace::Cell::Ink;

// The fragment is spliced in behind "employee_id":7, so it must be bare members without braces or
// a trailing comma: "fee_rate":10 becomes {"id":1,"employee_id":7,"fee_rate":10}. An empty
// fragment would leave a comma before the closing brace, which is not JSON.
Face commissionFace(const QByteArray& fields) {
    const QByteArray json = R"({"id":1,"employee_id":7,)" + fields + "}";
    // One record goes in and its card is taken with first(), which needs a non-empty list.
    return TotalsRecordFaces::faces(
               QList<CommissionRecord>{CommissionRecord::fromJson(Json::parse(json.constData()))})
        .first();
}

Face feeFace(const QByteArray& fields) {
    const QByteArray json = R"({"id":1,"employee_id":7,)" + fields + "}";
    return TotalsRecordFaces::faces(
               QList<ServiceFeeRecord>{ServiceFeeRecord::fromJson(Json::parse(json.constData()))})
        .first();
}

// A card's cells as "label=value" and the ink of each.
QStringList cellsOf(const Face& face) {
    QStringList cells;
    for (const Face::Cell& cell : face.cells) cells.append(cell.label + '=' + cell.value);
    return cells;
}

// Keeps the order of the cells, so entry i belongs to entry i of cellsOf. As plain ints the inks
// fit a QList<int> column of the data tables.
QList<int> inksOf(const Face& face) {
    QList<int> inks;
    for (const Face::Cell& cell : face.cells) inks.append(int(cell.ink));
    return inks;
}

}  // namespace

// The cards of the overall summary's detail: the rate labels, the badges by status, the faded
// voided commission, the titles and the moments, in the configured money format.
class TestTotalsRecordFaces final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before every data row, not once per function. The symbol "R$", its place
    // on the left and two decimals give 4.5 the text "R$ 4.50".
    void init() {
        installSplashConfig(moneyConfig(QStringLiteral("R$"), QStringLiteral("left"), 2));
    }
    // Runs after a failed row too, so the next init does not start on top of the previous
    // registrations.
    void cleanup() { Get::reset(); }

    void theRateLabels_data() {
        QTest::addColumn<bool>("isFee");
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QString>("label");
        // The value arrives as the text "10.00" and a whole number loses its decimals, giving
        // "10%".
        QTest::newRow("a whole commission percentage")
            << false << QByteArray(R"("commission_type":"percentage","commission_value":"10.00")")
            << "10% do total";
        // Commissions and fees write fractions differently: 2.5 becomes "2.50%" here, while the
        // fee of "12.50" below becomes "12.5%".
        QTest::newRow("a commission fraction gets two decimals")
            << false << QByteArray(R"("commission_type":"percentage","commission_value":2.5)")
            << "2.50% do total";
        QTest::newRow("a fixed commission")
            << false << QByteArray(R"("commission_type":"fixed","commission_value":"3.00")")
            << "Valor fixo";
        QTest::newRow("a fee rate of 10")
            << true << QByteArray(R"("fee_type":"percent","fee_rate":10)") << "10% prop.";
        QTest::newRow("a fee rate of 12.5 keeps its decimal")
            << true << QByteArray(R"("fee_type":"percent","fee_rate":"12.50")") << "12.5% prop.";
        QTest::newRow("a fixed fee")
            << true << QByteArray(R"("fee_type":"value","fee_rate":5)") << "Fixo";
    }
    void theRateLabels() {
        QFETCH(bool, isFee);
        QFETCH(QByteArray, fields);
        QFETCH(QString, label);
        const Face face = isFee ? feeFace(fields) : commissionFace(fields);
        // The rate cell is the last one only because no row of this table has a paid_at; a paid
        // record gets a "Pago em" cell behind it.
        const Face::Cell& rate = face.cells.last();
        QCOMPARE(rate.label, label);
        QCOMPARE(rate.ink, Ink::status);
    }

    void theBadgesAndTheCells_data() {
        QTest::addColumn<bool>("isFee");
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("faded");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QList<int>>("inks");
        // Ends in a comma because it is always put in front of further fields.
        const QByteArray paid = R"("paid_at":"2025-03-03 10:00:00",)";
        // The amounts are texts here and numbers in the paid row below; "4.5" and 4.5 must both
        // read as R$ 4.50.
        QTest::newRow("a pending commission")
            << false
            << QByteArray(R"("status":"pending","order_total":"80","commission_type":"fixed",)"
                          R"("commission_amount":"4.5")")
            << "Pendente" << int(Face::Tone::pending) << false
            << QStringList{"Total da mesa=R$ 80.00", "Valor fixo=R$ 4.50"}
            << QList<int>{int(Ink::plain), int(Ink::status)};
        QTest::newRow("a paid commission carries its day")
            << false
            << paid + R"("status":"paid","order_total":80,"commission_type":"fixed",)"
                      R"("commission_amount":4.5)"
            << "Pago" << int(Face::Tone::paid) << false
            << QStringList{"Total da mesa=R$ 80.00", "Valor fixo=R$ 4.50", "Pago em=03/03/25"}
            << QList<int>{int(Ink::plain), int(Ink::status), int(Ink::paid)};
        // No amounts are given, so this row also fixes that missing ones show as R$ 0.00 rather
        // than dropping their cells.
        QTest::newRow("a voided commission is faded")
            << false << QByteArray(R"("status":"voided","commission_type":"fixed")") << "Estornado"
            << int(Face::Tone::voided) << true
            << QStringList{"Total da mesa=R$ 0.00", "Valor fixo=R$ 0.00"}
            << QList<int>{int(Ink::plain), int(Ink::status)};
        // There is no fee_type here, and the label is still "10% prop.": without a type the rate
        // is shown as a percentage. A fee has one cell more than a commission, the employee's own
        // items.
        QTest::newRow("a pending fee")
            << true
            << QByteArray(R"("status":"pending","order_total":"200","employee_order_total":"120",)"
                          R"("fee_rate":10,"fee_amount":"12")")
            << "Pendente" << int(Face::Tone::pending) << false
            << QStringList{"Total da mesa=R$ 200.00", "Seus itens=R$ 120.00", "10% prop.=R$ 12.00"}
            << QList<int>{int(Ink::plain), int(Ink::plain), int(Ink::status)};
        // The same status gives a commission the badge "Estornado" and a faded card, so the two
        // kinds of record must not share one mapping of status to badge.
        QTest::newRow("a voided fee shows pending, not faded")
            << true << QByteArray(R"("status":"voided","fee_type":"value")") << "Pendente"
            << int(Face::Tone::pending) << false
            << QStringList{"Total da mesa=R$ 0.00", "Seus itens=R$ 0.00", "Fixo=R$ 0.00"}
            << QList<int>{int(Ink::plain), int(Ink::plain), int(Ink::status)};
        // The fee shows R$ 3.00 although the order total is missing: the amount is taken from the
        // record, not worked out from the 10% rate.
        QTest::newRow("a paid fee carries its day")
            << true << paid + R"("status":"paid","fee_rate":10,"fee_amount":3)"
            << "Pago" << int(Face::Tone::paid) << false
            << QStringList{"Total da mesa=R$ 0.00", "Seus itens=R$ 0.00", "10% prop.=R$ 3.00",
                           "Pago em=03/03/25"}
            << QList<int>{int(Ink::plain), int(Ink::plain), int(Ink::status), int(Ink::paid)};
    }
    void theBadgesAndTheCells() {
        QFETCH(bool, isFee);
        QFETCH(QByteArray, fields);
        QFETCH(QString, badge);
        QFETCH(int, tone);
        QFETCH(bool, faded);
        QFETCH(QStringList, cells);
        QFETCH(QList<int>, inks);
        const Face face = isFee ? feeFace(fields) : commissionFace(fields);
        QCOMPARE(face.kind, isFee ? Face::Kind::fee : Face::Kind::commission);
        QCOMPARE(face.badge, badge);
        QCOMPARE(int(face.tone), tone);
        QCOMPARE(face.faded, faded);
        // A failed QCOMPARE leaves the function at once, so the inks are compared only when labels
        // and values already match.
        QCOMPARE(cellsOf(face), cells);
        QCOMPARE(inksOf(face), inks);
    }

    void theTitleAndTheMoment_data() {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("moment");
        // Both numbers are present and the table wins: the title is "Mesa 5", not "Pedido #12".
        QTest::newRow("a table")
            << QByteArray(R"("table_number":5,"order_id":12,"created_at":"2025-03-02 21:15:00")")
            << "Mesa 5"
            << "02/03/25  21:15";
        QTest::newRow("an order without a table")
            << QByteArray(R"("order_id":12,"created_at":"2025-12-31 08:05:00")") << "Pedido #12"
            << "31/12/25  08:05";
        // Midnight is still written out as 00:00, with two spaces between date and time as in the
        // other rows.
        QTest::newRow("neither") << QByteArray(R"("created_at":"2025-01-09 00:00:00")")
                                 << "Venda avulsa"
                                 << "09/01/25  00:00";
    }
    void theTitleAndTheMoment() {
        QFETCH(QByteArray, fields);
        QFETCH(QString, title);
        QFETCH(QString, moment);
        // Title and moment must not depend on the kind of record, so each row is run through both
        // conversions. The commission gets a type in front of the shared fields; the fee goes
        // without one.
        for (const Face& face :
             {commissionFace(R"("commission_type":"fixed",)" + fields), feeFace(fields)}) {
            QCOMPARE(face.title, title);
            QCOMPARE(face.moment, moment);
        }
    }
};

}  // namespace TotalsRecordFacesTest

// The Q_OBJECT class is defined in this .cpp, so its moc file has to be included at the end for
// the meta-object code to be built.
QTEST_MAIN(TotalsRecordFacesTest::TestTotalsRecordFaces)
#include "tst_totals_record_faces.moc"
