#include <QtTest>

#include "features/stock/stock_test_support.h"
#include "support/task_runner.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace StockEntryControllerTest {

using namespace StockTestSupport;

namespace {

NewSupplier newSupplier(const char* name) {
    NewSupplier s;
    s.name = QString::fromUtf8(name);
    s.corporateName = s.name + QStringLiteral(" Ltda");
    s.document = QStringLiteral("12345678901");
    return s;
}

QStringList supplierNames(const StockEntryController& c) {
    QStringList out;
    for (const SupplierModel& s : c.suppliers().value_or(QList<SupplierModel>()))
        out.append(s.name);
    return out;
}

}  // namespace

// The supplier list of the goods receipts: loaded and searched against the double, absent after
// a failed load, and grown at its end by each supplier made.
class TestStockEntryController : public QObject {
    Q_OBJECT

    std::unique_ptr<StockHarness> _h;

private Q_SLOTS:
    void init() {
        _h = std::make_unique<StockHarness>();
        QVERIFY(_h->api.ready());
    }
    void cleanup() {
        QVERIFY(_h->settle());
        _h.reset();
    }

    void loadsSearchesAndForgetsAFailedList() {
        StockBackendDouble::seedSuppliers(*_h->state, 130);
        StockEntryController& c = *_h->entries;
        QSignalSpy changed(&c, &Controller::changed);
        QCoro::Task<> loading = c.loadSuppliers();
        QVERIFY(c.isLoadingSuppliers());
        QVERIFY(awaitTask(ended(std::move(loading))));
        QVERIFY(!c.isLoadingSuppliers());
        QCOMPARE(c.suppliers()->size(), 100);
        QVERIFY(changed.count() >= 1);
        QVERIFY(awaitTask(ended(c.loadSuppliers(QStringLiteral("laticinios")))));
        QVERIFY(!c.suppliers()->isEmpty());
        for (const SupplierModel& s : *c.suppliers())
            QVERIFY(s.name.startsWith(QStringLiteral("Laticínios Serra")));
        _h->backend().respond("GET", QStringLiteral("/api/v1/vendor/stock/suppliers/"),
                              ScriptedResponse::json(500, Json::object()));
        QVERIFY(awaitTask(ended(c.loadSuppliers())));
        QVERIFY(!c.suppliers());
        QVERIFY(!c.isLoadingSuppliers());
    }

    void aMadeSupplierJoinsTheEndOfTheList() {
        StockEntryController& c = *_h->entries;
        // Made before any list was loaded: the list is that one supplier.
        const StockResult<SupplierModel> first = awaitTask(c.createSupplier(newSupplier("Zeca")));
        QVERIFY(first.value);
        QCOMPARE(supplierNames(c), QStringList({"Zeca"}));
        StockBackendDouble::seedSuppliers(*_h->state, 2);
        QVERIFY(awaitTask(ended(c.loadSuppliers())));
        QCOMPARE(c.suppliers()->size(), 3);
        QVERIFY(awaitTask(c.createSupplier(newSupplier("Ana"))).value);
        QCOMPARE(supplierNames(c).last(), QStringLiteral("Ana"));
        QCOMPARE(c.suppliers()->size(), 4);
        NewSupplier refused = newSupplier("Sem documento");
        refused.document.clear();
        const StockResult<SupplierModel> answer = awaitTask(c.createSupplier(refused));
        QVERIFY(!answer.value);
        QCOMPARE(answer.error, std::optional<QString>("O campo document é obrigatório."));
        QCOMPARE(c.suppliers()->size(), 4);
    }
};

}  // namespace StockEntryControllerTest

QTEST_GUILESS_MAIN(StockEntryControllerTest::TestStockEntryController)
#include "tst_stock_entry_controller.moc"
