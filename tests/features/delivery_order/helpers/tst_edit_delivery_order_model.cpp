/*
 * Drives an EditDeliveryOrderModel through the controllers registered in Get, with a scripted
 * backend answering the HTTP calls. init() builds the wiring and installs handlers that read the
 * fixture's own JSON members, so a test shapes the order by changing those members and then
 * calling open(). open() fetches the order details, builds and starts the model, and resolved()
 * waits until the cart lines have found their products. The tests then change the form, await one
 * action and check the requests recorded, the last snackbar and how often the model asked to be
 * closed.
 */
#include <QtTest>

#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/crediario_backend_double.h"
#include "features/crediario/crediario_registration.h"
#include "features/delivery_fee/controllers/delivery_fee_controller.h"
#include "features/delivery_fee/delivery_fee_backend_double.h"
#include "features/delivery_fee/delivery_fee_registration.h"
#include "features/delivery_order/helpers/edit_delivery_order_model.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/order_registration.h"
#include "features/order/order_test_paths.h"
#include "features/restaurant/controllers/product_actions_interface.h"
#include "features/restaurant/restaurant_registration.h"
#include "helper/get_di.h"
#include "support/event_loop.h"
#include "support/order_test_data.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace EditDeliveryOrderModelTest {

namespace {

const QString editPath = QStringLiteral("/api/v1/vendor/orders/31/edit-delivery");
// The trailing slash matters: the products handler cuts this prefix off the request path and reads
// what is left as the product id.
const QString productsPrefix = AppConstants::productDetailsUri + QLatin1Char('/');

// Gives every product the same single add-on (id 7, Bacon) and the same single-choice variation,
// so a resolved line can only end with add-on 7 and option 0 of variation 0.
Json product(qint64 id, const char* name) {
    return Json{{"id", id},
                {"name", name},
                {"price", 40},
                {"add_ons", Json::array({{{"id", 7}, {"name", "Bacon"}, {"price", 4}}})},
                {"variations", Json::array({{{"name", "Tamanho"},
                                             {"max", "1"},
                                             {"values", Json::array({{{"label", "Grande"}}})}}})}};
}

// Lists the keys in the order the object iterates them. theSave compares the result with a list
// that is not alphabetical, so the check covers the order of the keys in the body as well as their
// names, and relies on Json keeping insertion order.
QStringList keysOf(const Json& object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

}  // namespace

// The editor's state over the real order, catalogue, fee and house-account controllers against
// the double: the lines resolved through their products, the save and what follows it, the
// courier read again, the address filled and the customer saved.
class TestEditDeliveryOrderModel final : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Borrowed from _wiring, which owns it; cleanup() clears it before the wiring is destroyed.
    BackendDouble* _backend = nullptr;
    // Shared with the installed double, so customers pushed here by a test are the ones the
    // backend knows about.
    std::shared_ptr<CrediarioBackendDouble::State> _crediario;
    std::shared_ptr<DeliveryFeeBackendDouble::State> _fees;
    // The order and its lines as the backend currently holds them. The handlers read both when a
    // request arrives, so a change made in the middle of a test shows up in the next fetch.
    Json _order;
    Json _lines;
    bool _holdProducts = false;
    // Runs while the courier sheet is open and plays the part of the user's choice there; left
    // null, the sheet closes with nothing changed.
    std::function<void()> _inCourierSheet;
    // The courier id the model passed at each opening of the sheet, oldest first.
    QList<qint64> _courierSheets;
    int _closed = 0;
    DeliveryFeeController::FeeList _offeredFees;

    OrderController& orders() { return Get::find<OrderController>(); }
    // An empty string means that no custom snackbar has been shown, so a comparison with an
    // expected text fails cleanly instead of reading from an empty list.
    QString lastSnackbar() {
        const auto& shown = _wiring->snackbars().custom;
        return shown.isEmpty() ? QString() : shown.last().message;
    }

    // Changes to _order and _lines that the editor should start from must be made before this
    // call: the details are fetched first, and the model is then built from _order as it stands.
    // The prompts replace the dialogs and finish without suspending, so awaiting a model action
    // does not wait for any user input.
    std::shared_ptr<EditDeliveryOrderModel> open() {
        awaitTask(orders().getOrderDetails(31));
        EditDeliveryOrderDeps deps;
        deps.orders = &orders();
        deps.products = &Get::find<ProductActionsInterface>();
        deps.fees = &Get::find<DeliveryFeeController>();
        deps.crediario = &Get::find<CrediarioController>();
        EditDeliveryOrderPrompts prompts;
        prompts.courierSheet = [this](qint64, qint64 current) -> QCoro::Task<> {
            _courierSheets.append(current);
            if (_inCourierSheet) _inCourierSheet();
            co_return;
        };
        prompts.pickFee =
            [this](
                DeliveryFeeController::FeeList fees) -> QCoro::Task<DeliveryFeeController::FeePtr> {
            _offeredFees = fees;
            // Takes the last fee offered, so the choice differs from the first entry; an empty
            // list gives null, as if nothing had been picked.
            co_return fees.isEmpty() ? nullptr : fees.last();
        };
        prompts.close = [this] { ++_closed; };
        auto model =
            std::make_shared<EditDeliveryOrderModel>(OrderModel::fromJson(_order), deps, prompts);
        model->start();
        return model;
    }
    // Waits for two things: the form must have no line left resolving, and the wiring must be
    // idle, so that later request counts are not disturbed by calls still under way. Tests that
    // look at the unresolved state, such as everyLineResolvesBeforeTheSave, call this only after
    // releasing the held answers.
    void resolved(const std::shared_ptr<EditDeliveryOrderModel>& model) {
        QTRY_VERIFY(!model->form().anyResolving());
        QVERIFY(EventLoop::waitUntil([this] { return _wiring->idle(); }));
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so the three rows
    // of theSave each start with a fresh wiring and empty request records.
    void init() {
        _wiring = std::make_unique<WiringFixture>(ApiFixture::heldAnswerOptions());
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token"));
        _backend = &_wiring->backend();
        _crediario = CrediarioBackendDouble::install(*_backend);
        _fees = DeliveryFeeBackendDouble::install(*_backend);
        // The last fee is created with false, which makes it inactive: theFeeOfTheAddress expects
        // the picker to receive only the other two.
        _fees->fees = Json::array({DeliveryFeeBackendDouble::fee(1, "Centro", 5),
                                   DeliveryFeeBackendDouble::fee(2, "São José", 6),
                                   DeliveryFeeBackendDouble::fee(3, "Aclimação", 8, false)});
        registerRestaurant();
        registerOrder();
        registerCrediario();
        registerDeliveryFee();
        // The id 31 has to agree with editPath and with the id open() asks for.
        _order = OrderTestData::order(31, "processing", "delivery");
        _order["delivery_address"] = {{"contact_person_name", "Ana"},
                                      {"contact_person_number", "(11) 98765-4321"},
                                      {"address", "Rua das Flores, 10 - Centro"},
                                      {"longitude", "-46.6"},
                                      {"latitude", "-23.5"}};
        _order["delivery_man"] = {{"id", 4}, {"f_name", "Zé"}, {"l_name", "Lima"}};
        _lines = Json::array({OrderTestData::line(1, 31, "Pizza", 40, 2),
                              OrderTestData::line(2, 31, "Calzone", 30, 1)});
        // One test object serves all the test functions, so whatever an earlier test left in these
        // members would otherwise leak into the next.
        _holdProducts = false;
        _inCourierSheet = nullptr;
        _courierSheets.clear();
        _closed = 0;
        _backend->on("GET", singleOrder, [this](const RecordedRequest&) {
            return ScriptedResponse::json(200, _order);
        });
        _backend->on("GET", orderDetails, [this](const RecordedRequest&) {
            return ScriptedResponse::json(200, _lines);
        });
        // Answers by the id at the end of the path. Product 102, which belongs to the second line,
        // gets a 404 and stands for a dish removed from the menu; other ids get a pizza. With
        // _holdProducts set, the answer is kept back until releaseHeld().
        _backend->onPrefix("GET", productsPrefix, [this](const RecordedRequest& r) {
            const qint64 id = r.path.mid(productsPrefix.size()).toLongLong();
            ScriptedResponse answer = id == 102 ? ScriptedResponse::json(404, Json::object())
                                                : ScriptedResponse::json(200, product(id, "Pizza"));
            if (_holdProducts) answer.held();
            return answer;
        });
        // The default is an accepted edit. theSave scripts the same method and path again, and the
        // later answer replaces this one.
        _backend->respond("POST", editPath,
                          ScriptedResponse::json(200, {{"message", "Pedido atualizado"}}));
    }
    // The order counts: pending work settles while the backend still exists, the borrowed pointer
    // is dropped, then the wiring goes, and the registrations are reset last so the next init()
    // can register anew.
    void cleanup() {
        if (_wiring) QVERIFY(_wiring->settle());
        _backend = nullptr;
        _wiring.reset();
        Get::reset();
    }

    void everyLineResolvesBeforeTheSave() {
        _holdProducts = true;
        auto model = open();
        QVERIFY(model->form().anyResolving());
        // Two held answers show that both products are requested without the first having to be
        // answered.
        QTRY_COMPARE(_backend->heldCount(), 2);
        // Nothing is sent while a line resolves.
        QVERIFY(!awaitTask(model->save()));
        QCOMPARE(_backend->requestCount(editPath), 0);
        _backend->releaseHeld();
        resolved(model);
        const EditItem& pizza = *model->form().cart[0];
        QCOMPARE(pizza.addOnIds, QList<qint64>{7});
        // The stored add-on without a name has no add-on on the product.
        QVERIFY(pizza.hasUnresolvedAddOns);
        // Key 0 is the variation Tamanho and value 0 is its only option, Grande: the selection
        // stores positions in the product's lists, not labels.
        QCOMPARE(pizza.variationSelection.value(0), QList<int>{0});
        // The second line's product is gone from the menu: nothing to choose, nothing found.
        const EditItem& calzone = *model->form().cart[1];
        QVERIFY(!calzone.hasOptions());
        QVERIFY(calzone.addOnIds.isEmpty());
    }

    void theSave_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("201") << 201 << true;
        QTest::newRow("422") << 422 << false;
    }
    void theSave() {
        QFETCH(int, status);
        QFETCH(bool, accepted);
        _backend->respond("POST", editPath,
                          ScriptedResponse::json(status, {{"message", "resposta"}}));
        auto model = open();
        resolved(model);
        // The outer blanks are deliberate: the body must carry the trimmed note, while after a
        // refusal the form must still hold the text exactly as typed.
        model->form().note = QStringLiteral(" Portão azul ");
        // Opening the editor may already have fetched the order, so the check after the save
        // compares with this count instead of a fixed number.
        const int fetchesBefore = _backend->requestCount(singleOrder);
        QCOMPARE(awaitTask(model->save()), accepted);
        const QList<RecordedRequest> sent = _backend->requestsTo(editPath);
        QCOMPARE(sent.size(), 1);
        const Json body = sent.first().json();
        QCOMPARE(keysOf(body),
                 (QStringList{"order_type", "payment_method", "payment_method_label", "order_note",
                              "contact_person_name", "contact_person_number", "delivery_address",
                              "delivery_charge", "matched_neighborhood", "cart"}));
        QCOMPARE(body["order_note"], "Portão azul");
        QCOMPARE(body["cart"][0]["add_on_ids"], Json::array({7}));
        QCOMPARE(body["cart"][0]["quantity"], 2);
        QCOMPARE(body["delivery_address"]["longitude"], "-46.6");
        QCOMPARE(_closed, accepted ? 1 : 0);
        QCOMPARE(lastSnackbar(), accepted ? QStringLiteral("Pedido atualizado com sucesso")
                                          : QStringLiteral("Falha ao atualizar pedido"));
        QCOMPARE(_wiring->snackbars().custom.last().isError, !accepted);
        QVERIFY(!model->form().saving);
        // An accepted edit puts the order fetched afresh on the board.
        QCOMPARE(_backend->requestCount(singleOrder) > fetchesBefore, accepted);
        if (!accepted) {
            // The edits stay and a second tap sends again.
            QCOMPARE(model->form().note, QStringLiteral(" Portão azul "));
            QVERIFY(!awaitTask(model->save()));
            QCOMPARE(_backend->requestCount(editPath), 2);
        }
    }

    // An address of blanks counts as missing for a delivery, and the save stops before any
    // request. Switching the same model to take_away lifts that rule: the edit is sent without the
    // fee and neighbourhood keys, but delivery_address stays in the body with its address trimmed
    // to nothing.
    void aDeliveryNeedsItsAddress() {
        _order["delivery_address"]["address"] = "   ";
        auto model = open();
        resolved(model);
        QVERIFY(!awaitTask(model->save()));
        QCOMPARE(lastSnackbar(), QStringLiteral("Informe o endereço de entrega"));
        QCOMPARE(_backend->requestCount(editPath), 0);
        model->form().orderType = QStringLiteral("take_away");
        QVERIFY(awaitTask(model->save()));
        const Json body = _backend->requestsTo(editPath).first().json();
        QVERIFY(!body.contains("delivery_charge"));
        QVERIFY(!body.contains("matched_neighborhood"));
        QCOMPARE(body["delivery_address"]["address"], "");
    }

    void theCourierIsReadAgainAfterItsSheet() {
        auto model = open();
        resolved(model);
        // Changes the order on the backend while the sheet is open. The model can show Bia only by
        // fetching the order again once the sheet has closed, which is the single extra request
        // counted below.
        _inCourierSheet = [this] {
            _order["delivery_man"] = {{"id", 5}, {"f_name", "Bia"}, {"l_name", "Reis"}};
        };
        const int fetches = _backend->requestCount(singleOrder);
        awaitTask(model->openCourierSheet());
        QCOMPARE(_courierSheets, QList<qint64>{4});
        QCOMPARE(_backend->requestCount(singleOrder), fetches + 1);
        QCOMPARE(EditDeliveryOrderForm::courierText(model->order().deliveryMan),
                 QStringLiteral("Bia Reis"));
        // Closed without a choice: the same courier; a failed read keeps the one shown.
        _inCourierSheet = nullptr;
        awaitTask(model->openCourierSheet());
        QCOMPARE(model->order().deliveryMan->id, 5);
        // From here on the order fetch fails, so the third sheet opens with courier 5 and the
        // model has to keep that courier afterwards.
        _backend->respond("GET", singleOrder, ScriptedResponse::json(500, Json::object()));
        awaitTask(model->openCourierSheet());
        QCOMPARE(_courierSheets, (QList<qint64>{4, 5, 5}));
        QCOMPARE(model->order().deliveryMan->id, 5);
    }

    void theFeeOfTheAddress() {
        auto model = open();
        resolved(model);
        // Written without accents on purpose: "Sao Jose" must still match the stored "São José".
        // Its fee of 6 then appears in the input as "6,00", with a decimal comma.
        model->form().address = QStringLiteral("Rua Um, 5 - Sao Jose");
        awaitTask(model->findFeeForAddress());
        QCOMPARE(model->form().deliveryFee, 6.0);
        QCOMPARE(model->form().matchedNeighborhood, QStringLiteral("São José"));
        QCOMPARE(model->form().feeInput, QStringLiteral("6,00"));
        model->form().address = QStringLiteral("Rua Dois, 8 - Moema");
        awaitTask(model->findFeeForAddress());
        QCOMPARE(lastSnackbar(), QStringLiteral("Nenhum bairro cadastrado combina com esse "
                                                "endereço. Escolha na lista ou digite a taxa."));
        QCOMPARE(model->form().deliveryFee, 6.0);
        // The picker offers the active fees by name; the choice sets the fee.
        awaitTask(model->pickNeighborhood());
        // Three fees exist and the inactive Aclimação is left out. By name it would have come
        // first, so Centro in first place confirms both the filter and the sorting.
        QCOMPARE(_offeredFees.size(), 2);
        QCOMPARE(_offeredFees.first()->neighborhood, QStringLiteral("Centro"));
        QCOMPARE(model->form().matchedNeighborhood, QStringLiteral("São José"));
    }

    // Walks one customer through four phone and address states. The address marked is_padrao wins,
    // so "Rua Dois" is filled in rather than the first in the list or the customer's own
    // "endereco" field.
    void theAddressComesFromTheHouseAccount() {
        _crediario->clientes.push_back(Json{
            {"id", 70},
            {"nome", "Ana"},
            {"telefone", "(11) 98765-4321"},
            {"endereco", "Própria"},
            {"enderecos", Json::array({{{"id", 1}, {"endereco", "Rua Um"}, {"is_padrao", 0}},
                                       {{"id", 2}, {"endereco", "Rua Dois"}, {"is_padrao", 1}}})}});
        _order["delivery_address"]["address"] = "";
        _order["delivery_address"]["contact_person_number"] = "98765-4321";
        auto model = open();
        resolved(model);
        // Nine digits are not a phone to look for.
        awaitTask(model->maybeAutoFillAddress());
        QCOMPARE(_backend->requestCount(QStringLiteral("/api/v1/vendor/crediario/clientes")), 0);
        // With the country code the number has 13 digits and fills nothing; the same number with
        // 11 digits, just below, finds the customer.
        model->form().phone = QStringLiteral("+55 (11) 98765-4321");
        awaitTask(model->maybeAutoFillAddress());
        QCOMPARE(model->form().address, QString());
        model->form().phone = QStringLiteral("(11) 98765-4321");
        awaitTask(model->maybeAutoFillAddress());
        QCOMPARE(model->form().address, QStringLiteral("Rua Dois"));
        // An address typed already is kept.
        model->form().address = QStringLiteral("Outra");
        awaitTask(model->maybeAutoFillAddress());
        QCOMPARE(model->form().address, QStringLiteral("Outra"));
    }

    // Saves twice on one model with saveCustomerData on. The first phone belongs to customer 70,
    // who is updated with a trimmed name and a phone reduced to digits: "(11) 98765-4321" becomes
    // "11987654321". The second phone matches nobody and leads to a new customer.
    void theCustomerIsSavedAfterTheEdit() {
        _crediario->clientes.push_back(Json{{"id", 70},
                                            {"nome", "Ana"},
                                            {"telefone", "(11) 98765-4321"},
                                            {"enderecos", Json::array()}});
        auto model = open();
        resolved(model);
        model->form().saveCustomerData = true;
        model->form().name = QStringLiteral(" Ana Souza ");
        QVERIFY(awaitTask(model->save()));
        const QList<RecordedRequest> updated =
            _backend->requestsTo(QStringLiteral("/api/v1/vendor/crediario/clientes/70"));
        QCOMPARE(updated.size(), 1);
        QCOMPARE(updated.first().formField(QStringLiteral("nome")), QStringLiteral("Ana Souza"));
        QCOMPARE(updated.first().formField(QStringLiteral("telefone")),
                 QStringLiteral("11987654321"));
        QCOMPARE(_closed, 1);
        // An unknown phone creates the customer.
        model->form().phone = QStringLiteral("(21) 99999-0000");
        QVERIFY(awaitTask(model->save()));
        QList<RecordedRequest> created =
            _backend->requestsTo(QStringLiteral("/api/v1/vendor/crediario/clientes"));
        // The customer search uses this same path, so only the POST requests count as creations.
        created.removeIf([](const RecordedRequest& r) { return r.method != "POST"; });
        QCOMPARE(created.size(), 1);
        QCOMPARE(created.first().formField(QStringLiteral("telefone")),
                 QStringLiteral("21999990000"));
    }

    // The stored flavours are left out of the cart entry, while the line keeps its stored price of
    // 50 even though the product costs 40.
    void aMultiFlavourLineTravelsWithoutItsFlavours() {
        Json line = OrderTestData::line(1, 31, "Pizza meio a meio", 50, 1);
        line["flavors"] = Json::array({{{"name", "Calabresa"}, {"fraction", "1/2"}},
                                       {{"name", "Mussarela"}, {"fraction", "1/2"}}});
        _lines = Json::array({line});
        auto model = open();
        resolved(model);
        QVERIFY(awaitTask(model->save()));
        const Json entry = _backend->requestsTo(editPath).first().json()["cart"][0];
        QVERIFY(!entry.contains("flavors"));
        QCOMPARE(entry["price"], 50.0);
    }
};

}  // namespace EditDeliveryOrderModelTest

// Runs without a GUI application, since the model reaches its dialogs only through the prompts.
// The class with Q_OBJECT lives in a .cpp file, so the generated .moc has to be included after it.
QTEST_GUILESS_MAIN(EditDeliveryOrderModelTest::TestEditDeliveryOrderModel)
#include "tst_edit_delivery_order_model.moc"
