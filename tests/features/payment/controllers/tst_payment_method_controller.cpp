/*
 * Drives the payment-method controller over a real repository and a scripted back end, then checks
 * the list it holds, the requests it sent and the switch it stored. Qt Test calls init before and
 * cleanup after each case and each data row, so a row starts from a fresh fixture, repository and
 * controller. A slot ending in _data fills the columns that the slot of the same name fetches.
 * Answers have to be scripted before the coroutine that asks for them is started.
 */
#include <QtTest>

#include <memory>

#include "features/payment/controllers/payment_method_controller.h"
#include "features/payment/domain/repositories/payment_method_repository.h"
#include "support/api_fixture.h"
#include "support/event_loop.h"
#include "support/task_runner.h"
#include "util/json.h"

namespace PaymentMethodControllerTest {

namespace {

const QString methodsPath = QStringLiteral("/api/v1/vendor/payment-methods");

QStringList keysOf(const QList<PaymentMethodModel>& list) {
    QStringList out;
    for (const PaymentMethodModel& m : list) out.append(m.method_key);
    return out;
}

// Gives the switch in three JSON types (a number, a boolean and a text) and a sort order in the
// first row alone. The cases below index into these rows, so their order and types matter.
Json serverList() {
    return Json::parse(R"([
        {"id": 1, "method_key": "pix", "method_name": "PIX", "enabled": 1, "sort_order": 0},
        {"id": 2, "method_key": "dinheiro", "method_name": "Dinheiro", "enabled": false},
        {"id": 3, "method_key": "vale_refeicao", "method_name": "VR", "enabled": "1"}])");
}

}  // namespace

// The payment-method list: the defaults, the server's list, reordering, switching and saving.
class TestPaymentMethodController final : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    // Members are destroyed in reverse order of declaration, so the controller goes before the
    // repository it was built on, and the fixture goes last.
    std::unique_ptr<PaymentMethodRepository> _repository;
    std::unique_ptr<PaymentMethodController> _methods;

    BackendDouble& backend() { return _api->backend(); }

    // StartedTask takes over the coroutine and waits for its end, so the lines after a call see
    // the finished state.
    void run(QCoro::Task<> task) {
        StartedTask<void> started(std::move(task));
        QVERIFY(started.wait());
    }

private Q_SLOTS:
    // Builds from the bottom up: the fixture has to be ready before its client and store are
    // handed on.
    void init() {
        _api = std::make_unique<ApiFixture>();
        QVERIFY(_api->ready());
        _repository = std::make_unique<PaymentMethodRepository>(_api->client());
        _methods = std::make_unique<PaymentMethodController>(*_repository, _api->store());
    }
    // Requests are settled while their users still exist; after that each object goes before the
    // one it was built from.
    void cleanup() {
        QVERIFY(_api->settle());
        _methods.reset();
        _repository.reset();
        _api.reset();
    }

    void freshInstallKeepsTheDefaults() {
        _methods->onInit();
        QVERIFY(!_methods->moduleEnabled());
        QCOMPARE(keysOf(_methods->methods()),
                 (QStringList{"dinheiro", "pix", "credito", "debito", "vale", "crediario"}));
        QCOMPARE(keysOf(_methods->enabledMethods()), QStringList{"dinheiro"});
        // With the module switched off, the start makes do with the built-in list and asks the
        // server nothing.
        QCOMPARE(backend().requestCount(), 0);
    }

    // The target is a gap counted before the item is taken out. Moving 0 to 3 puts "dinheiro" in
    // front of "debito", which is index 2 afterwards; moving 1 to 6, the list's size, puts "pix"
    // last at index 5. Moving towards the front, as in 3 to 0, needs no such shift.
    void reorder_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("0 to 3") << 0 << 3 << QStringList{"pix",    "credito", "dinheiro",
                                                         "debito", "vale",    "crediario"};
        QTest::newRow("3 to 0") << 3 << 0 << QStringList{"debito",  "dinheiro", "pix",
                                                         "credito", "vale",     "crediario"};
        QTest::newRow("to the end")
            << 1 << 6 << QStringList{"dinheiro", "credito", "debito", "vale", "crediario", "pix"};
    }
    void reorder() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, order);
        _methods->reorder(from, to);
        QCOMPARE(keysOf(_methods->methods()), order);
        // A move renumbers the whole list, so each sort order equals its index again.
        for (int i = 0; i < _methods->methods().size(); ++i)
            QCOMPARE(_methods->methods().at(i).sort_order, qint64(i));
    }

    void togglesLeaveCashAlone() {
        _methods->toggleMethod(QStringLiteral("dinheiro"));
        // A key that is not in the list is ignored; it neither adds an entry nor changes one.
        _methods->toggleMethod(QStringLiteral("nada"));
        QCOMPARE(_methods->methods(), PaymentMethodModel::defaults());
        _methods->toggleMethod(QStringLiteral("credito"));
        QVERIFY(_methods->methods().at(2).enabled);
        QCOMPARE(backend().requestCount(), 0);
    }

    void serverListAsSent() {
        backend().respond("GET", methodsPath, ScriptedResponse::json(200, serverList()));
        // The answer replaces the six defaults instead of being merged with them, so three entries
        // remain, in the server's order.
        run(_methods->load());
        const QList<PaymentMethodModel>& list = _methods->methods();
        QCOMPARE(keysOf(list), (QStringList{"pix", "dinheiro", "vale_refeicao"}));
        QVERIFY(list[0].enabled);         // the number 1
        QVERIFY(!list[1].enabled);        // cash stays as the server has it
        QVERIFY(!list[2].enabled);        // the text "1" is not a switch
        QCOMPARE(list[1].sort_order, 0);  // absent
        QCOMPARE(list[2].shortcut(), QStringLiteral("V"));
        // The unsigned literal picks the QRgb constructor of QColor, which ignores the alpha byte
        // and gives an opaque colour.
        QCOMPARE(list[2].color(), QColor(0xFF607D8B));
        QCOMPARE(list[2].apiMethod(), QStringLiteral("digital_payment"));
        QCOMPARE(list[1].apiMethod(), QStringLiteral("cash_on_delivery"));
        QCOMPARE(list[0].displayLabel(), QStringLiteral("P – PIX"));
        QVERIFY(!_methods->isLoading());
    }

    void unusableAnswersKeepTheList_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty list") << 200 << QByteArray("[]");
        QTest::newRow("no key") << 200 << QByteArray(R"([{"method_name":"X"}])");
        // The entry is complete apart from the type of its id, so that alone makes the answer
        // unusable.
        QTest::newRow("id as text")
            << 200 << QByteArray(R"([{"id":"1","method_key":"pix","method_name":"PIX"}])");
        QTest::newRow("object body") << 200 << QByteArray(R"({"methods":[]})");
        QTest::newRow("refused") << 500 << QByteArray("{}");
    }
    void unusableAnswersKeepTheList() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        backend().respond("GET", methodsPath,
                          ScriptedResponse::text(status, body, "application/json"));
        run(_methods->load());
        QCOMPARE(_methods->methods(), PaymentMethodModel::defaults());
    }

    void saveSendsTheListInOrder_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("saved");
        QTest::newRow("200 with the list") << 200 << true;
        QTest::newRow("201 counts as 200") << 201 << true;
        QTest::newRow("refused") << 500 << false;
    }
    void saveSendsTheListInOrder() {
        QFETCH(int, status);
        QFETCH(bool, saved);
        // Echoes just the first method sent, so the answer differs from the request: a list of one
        // afterwards shows that the controller took the answer over, a list of six that it kept
        // its own.
        backend().on("POST", methodsPath, [status](const RecordedRequest& r) {
            Json body = Json::object();
            body["methods"] = Json::array({r.json()["methods"][0]});
            return ScriptedResponse::json(status, body);
        });
        // Puts "pix" first, so the entry checked below shows both the new order and its new sort
        // order 0.
        _methods->reorder(1, 0);
        StartedTask<bool> save(_methods->save());
        QVERIFY(save.wait());
        QCOMPARE(save.result(), saved);
        const Json sent = backend().requestsTo(methodsPath).first().json();
        QCOMPARE(sent["methods"][0], (Json{{"method_key", "pix"},
                                           {"method_name", "PIX"},
                                           {"enabled", false},
                                           {"sort_order", 0}}));
        // Methods that are switched off are sent as well, not just the enabled ones.
        QCOMPARE(sent["methods"].size(), std::size_t(6));
        QCOMPARE(_methods->methods().size(), saved ? 1 : 6);
    }

    void moduleSwitchLoadsOnlyOverTheDefaults() {
        backend().respond("GET", methodsPath, ScriptedResponse::json(200, serverList()));
        run(_methods->toggleModule());
        QVERIFY(_methods->moduleEnabled());
        QCOMPARE(_api->store().getBool(QStringLiteral("payment_methods_enabled")),
                 std::optional<bool>(true));
        QCOMPARE(backend().requestCount(methodsPath), 1);
        // Off and on again: the list now comes from the server and no longer equals the defaults,
        // so the second switching on sends no further read.
        run(_methods->toggleModule());
        run(_methods->toggleModule());
        QCOMPARE(backend().requestCount(methodsPath), 1);

        // The next start reads the switch and loads by itself.
        PaymentMethodController next(*_repository, _api->store());
        next.onInit();
        QVERIFY(next.moduleEnabled());
        // onInit returns before its load has ended, so the case waits for the three server entries
        // to replace the defaults.
        QVERIFY(EventLoop::waitUntil([&] { return next.methods().size() == 3; }));
    }
};

}  // namespace PaymentMethodControllerTest

// Runs on a QCoreApplication, which gives the event loop without a display. The .moc include below
// is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(PaymentMethodControllerTest::TestPaymentMethodController)
#include "tst_payment_method_controller.moc"
