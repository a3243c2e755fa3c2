#include <QtTest>

#include "features/fiscal/widgets/fiscal_report_list.h"
#include "util/json.h"

namespace FiscalReportListTest {

namespace {

FiscalReportItemModel sale(qint64 id, qint64 orderId, const char* status) {
    return FiscalReportItemModel::fromJson(
        Json{{"id", id}, {"order_id", orderId}, {"status", status}, {"valor", 10}});
}

QStringList titles(const FiscalReportListModel& model) {
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out.append(model.data(model.index(row), Qt::DisplayRole).toString());
    return out;
}

}  // namespace

class TestFiscalReportList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A card's face is kept per document once painted: a keystroke that moves the document to
    // another row, and a load whose documents differ at the same places, must show their own.
    void eachRowShowsItsOwnDocumentAcrossSearchesAndLoads() {
        const QList<FiscalReportItemModel> first{sale(1, 11, "failed"), sale(2, 12, "authorized")};
        FiscalReportListModel model;
        model.sync(first, {0, 1});
        QCOMPARE(titles(model), (QStringList{"Pedido #11", "Pedido #12"}));
        QVERIFY(model.offersReissue(0));
        QVERIFY(model.face(0).reemitir);
        QVERIFY(!model.offersReissue(1));

        model.sync(first, {1});
        QCOMPARE(titles(model), QStringList{"Pedido #12"});
        QCOMPARE(model.item(0).id, 2);
        QVERIFY(!model.face(0).reemitir);

        const QList<FiscalReportItemModel> reloaded{sale(3, 31, "authorized"),
                                                    sale(4, 32, "failed")};
        model.sync(reloaded, {0, 1});
        QCOMPARE(titles(model), (QStringList{"Pedido #31", "Pedido #32"}));
        QVERIFY(model.offersReissue(1));

        // A copy changed after it was shown is other documents.
        QList<FiscalReportItemModel> changed = reloaded;
        changed[0].orderId = 99;
        model.sync(changed, {0});
        QCOMPARE(titles(model), QStringList{"Pedido #99"});

        model.sync({}, {});
        QCOMPARE(model.rowCount(), 0);
    }
};

}  // namespace FiscalReportListTest

QTEST_MAIN(FiscalReportListTest::TestFiscalReportList)
#include "tst_fiscal_report_list.moc"
