/*
 * Places orders from the delivery entry through the registered features, with scripted back-end
 * answers and a local listener as the kitchen printer. Data rows turn a request and one cart line
 * into the exact bytes posted; other slots follow what comes after the answer, such as snackbar,
 * navigation, board, ticket, credit sale and PIX sheet. Placing holds the shared state: its
 * constructor must have set ready before a cart line is added and place() is called, and the
 * checks then read what the doubles recorded. The print record is tested by itself, without that
 * wiring.
 */
#include <QtTest>

#include <QTimeZone>

#include "features/auth/auth_registration.h"
#include "features/crediario/crediario_backend_double.h"
#include "features/crediario/crediario_registration.h"
#include "features/delivery_order/helpers/delivery_order_placing.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/order_registration.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/pos_backend_double.h"
#include "features/pos/pos_registration.h"
#include "features/print_job/print_job_registration.h"
#include "features/print_template/print_template_registration.h"
#include "features/printer/domain/models/print_point_model.h"
#include "features/printer/printer_registration.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "helper/runtime/busy_source_registry.h"
#include "interface/pix_payment_sheet.h"
#include "support/fake_print_queue.h"
#include "support/fake_usb_ports.h"
#include "support/print_listener.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

// Lets a test-data column hold a whole request, which addColumn and QFETCH look up by its meta
// type. It stands before the namespace opens because the macro specialises a global template.
Q_DECLARE_METATYPE(DeliveryOrderRequest)

namespace DeliveryOrderPlacingTest {

namespace {

const QString profilePath = QStringLiteral("/api/v1/vendor/profile");
// Used both to script answers and to find the recorded orders, so the two sides cannot drift
// apart.
const QString placeOrderPath = QStringLiteral("/api/v1/vendor/pos/place-order");

// Keeps each amount the sheet is asked for, so a test can tell how often it was opened and for how
// much; an empty list means it was not opened.
class RecordingPix final : public PixPaymentSheet {
public:
    void showPixQrSheet(double amount) override { amounts.append(amount); }
    QList<double> amounts;
};

Variation chosen(const char* name, const char* type) {
    Variation v;
    v.name = QString::fromUtf8(name);
    v.type = QString::fromUtf8(type);
    return v;
}

// A pizza of 50 without tax of its own, or with the size and the border chosen and a bacon add-on.
CartModel pizza(int quantity = 1, bool withOptions = false) {
    CartModel line;
    line.product = Product::fromJson(
        Json{{"id", 3},
             {"name", "Pizza"},
             {"price", 50},
             {"add_ons", Json::array({{{"id", 8}, {"name", "Bacon"}, {"price", 2}}})}});
    // Price and discounted price are equal, so no discount comes off and the expected totals hold
    // just price, add-ons, tax and fee.
    line.price = 50;
    line.discounted_price = 50;
    line.quantity = quantity;
    if (withOptions) {
        line.variation = {chosen("Tamanho", "Grande"), chosen("Borda", "Catupiry")};
        // The quantity of the add-on is left unset, and the body is expected to send it as 1. This
        // id and the add-on in the next line have to describe the same item.
        line.add_on_ids = {CartModel::AddOn{8, std::nullopt}};
        line.add_ons = {line.product.addOns->first()};
        line.note = QStringLiteral("sem cebola");
    }
    return line;
}

// The tax is a percentage: 10 on a cart of 50 gives the 5.0 in the bodies. Without an address the
// three location keys are left out, which makes a take-away order fall back to a fixed text and
// coordinates of "0".
Json restaurantWith(bool address) {
    Json r{{"id", 10}, {"tax", 10}};
    if (address) {
        r["address"] = "Rua do Restaurante, 100";
        r["latitude"] = "-23.55";
        r["longitude"] = "-46.63";
    }
    return r;
}

// Base request for the other cases: cash, a neighbourhood, and neither customer id set. The phone
// is punctuated, and the body is expected to carry it unchanged.
DeliveryOrderRequest delivery(double fee = 7) {
    DeliveryOrderRequest r;
    r.customer.customerName = QStringLiteral("Ana Souza");
    r.customer.customerPhone = QStringLiteral("+55 (11) 98765-4321");
    r.customer.address = QStringLiteral("Rua das Flores, 12 - Centro");
    r.customer.paymentMethod = QStringLiteral("dinheiro");
    r.customer.orderNote = QStringLiteral("Portão azul");
    r.customer.orderType = QStringLiteral("delivery");
    r.deliveryFee = fee;
    r.neighborhood = QStringLiteral("Centro");
    return r;
}

// Starts from a delivery with a fee of 9, so a total of 55 instead of 64 shows that take-away
// ignores the fee. eatIn has three states: true and false are both sent, while nullopt leaves the
// key out of the body.
DeliveryOrderRequest takeAway(std::optional<bool> eatIn, const char* payment) {
    DeliveryOrderRequest r = delivery(9);
    r.customer.orderType = QStringLiteral("take_away");
    r.customer.paymentMethod = QString::fromLatin1(payment);
    r.neighborhood.reset();
    r.customer.eatIn = eatIn;
    return r;
}

// The program's wiring for the delivery entry against the double: the POS orders, the customer
// register, the board, and a kitchen print point listening on this machine for product 3.
struct Placing {
    PrintListener kitchen;
    WiringFixture wiring;
    std::shared_ptr<PosBackendDouble::State> pos;
    std::shared_ptr<CrediarioBackendDouble::State> crediario;
    RecordingPix pix;
    // Stays false when the listener, the wiring or the final settling fails. Tests check it first,
    // because a failed check inside the constructor could not end the test slot.
    bool ready = false;

    explicit Placing(bool restaurantAddress = true) {
        if (!kitchen.listen() || !wiring.ready()) return;
        wiring.signIn(QStringLiteral("token-delivery"), QStringLiteral("vendor"));
        // These go in before the features register and create their start objects, so that the
        // fakes are already there to be found.
        Get::put<PrintQueue>(std::make_shared<FakePrintQueue>());
        Get::put<UsbPrinterPorts>(std::make_shared<FakeUsbPorts>());
        Get::putNew<BusySourceRegistry>();
        PrintPointModel point;
        point.id = QStringLiteral("cozinha");
        point.printerName = QStringLiteral("Cozinha");
        point.connectionType = PrinterConnectionType::wifi;
        point.address = QStringLiteral("127.0.0.1");
        // The port is read after listen() has succeeded, so the print point has to be built here.
        // Product 3 below is the id that pizza() uses.
        point.port = QString::number(kitchen.port());
        point.productIds = {3};
        point.beepOnPrint = false;
        // Stored as text before the registrations below, so the point is in place like a saved
        // setting when the printer feature starts.
        wiring.store().setString(AppConstants::printPointsKey,
                                 json::toText(json::list(QList<PrintPointModel>{point})));
        BackendDouble& b = wiring.backend();
        // Answers are scripted ahead of the first requests, which go out near the end of this
        // constructor. The restaurant in this profile supplies the id, tax and address that the
        // order bodies are checked for.
        b.respond(
            "GET", profilePath,
            ScriptedResponse::json(
                200, Json{{"f_name", "Maria"},
                          {"l_name", "Souza"},
                          {"restaurants", Json::array({restaurantWith(restaurantAddress)})}}));
        b.respond("GET", QStringLiteral("/api/v1/vendor/print-templates"),
                  ScriptedResponse::json(200, Json{{"data", Json::object()}}));
        b.respond("GET", QStringLiteral("/api/v1/vendor/current-orders"),
                  ScriptedResponse::json(200, Json::array()));
        // The state is shared with the tests, which switch refusals on in it and read the accepted
        // orders from it. servePlacedOrders takes that state, so it has to follow install.
        pos = PosBackendDouble::install(b);
        PosBackendDouble::servePlacedOrders(b, pos);
        crediario = CrediarioBackendDouble::install(b);
        crediario->clientes = *json::parse(
            R"([{"id":1,"nome":"Ana Souza","telefone":"5511987654321","total_divida":0,"limite_credito":500,"enderecos":[]}])");
        ProgramAssets::installTexts();
        registerAuth();
        registerProfile();
        registerPrinter();
        registerPrintTemplate();
        registerPrintJob();
        registerCrediario();
        registerPos();
        registerOrder();
        // Start objects come after all the registrations. The profile is awaited before any
        // placing, so the restaurant's data is loaded when the first body is built.
        Get::createStartObjects();
        awaitTask(Get::find<ProfileController>().getProfile());
        awaitTask(Get::find<OrderController>().getCurrentOrders());
        // Puts the delivery entry on top of the board. A placing that succeeds is expected to
        // leave just "/main", and one that is stopped or refused leaves both, so the stack tells
        // the outcome.
        wiring.navigator().stack = {QStringLiteral("/main"), QStringLiteral("/delivery-order")};
        ready = wiring.settle();
    }

    PosController& cart() { return Get::find<PosController>(); }

    // Waits for one placing to end, so the posted body and the navigation can be checked at once;
    // the board and the ticket may come later. The dependencies are the program's own except the
    // PIX sheet, and the pointer to the recorder stays valid because pix belongs to the same
    // Placing.
    void place(const DeliveryOrderRequest& request) {
        DeliveryOrderPlacing::Deps deps = DeliveryOrderPlacing::programDeps();
        deps.pix = &pix;
        awaitTask(DeliveryOrderPlacing::place(request, deps));
    }

    // Needs at least one posted order, since last() must not be called on an empty list; callers
    // check sent() first.
    QByteArray sentBody() { return wiring.backend().requestsTo(placeOrderPath).last().body; }
    qsizetype sent() { return wiring.backend().requestsTo(placeOrderPath).size(); }

    // Judges by the first snackbar with this text and does not look at later ones. False therefore
    // means either that the text was not shown or that its first showing was of the other kind.
    bool shown(const QString& message, bool isError) {
        for (const auto& s : wiring.snackbars().custom)
            if (s.message == message) return s.isError == isError;
        return false;
    }
};

}  // namespace

// The delivery entry's order placed through the program's wiring against the double: the body
// the back end receives, the ticket the kitchen prints, the credit sale, the way back to the
// board, and what a refusal keeps.
class TestDeliveryOrderPlacing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and each data row, when the local Placing is already destroyed.
    // Registrations and routes are global and would otherwise carry over into the next Placing.
    void cleanup() {
        Get::reset();
        RouteHelper::clearRoutes();
    }

    // Bodies are compared as bytes, so key order, 50.0 against 50, and null against a left-out key
    // all count. The rows share one plain pizza and vary order type, payment and customer ids. Of
    // the payment labels, dinheiro goes out as cash_on_delivery and the other four as
    // digital_payment.
    void sendsTheBodyTheBackEndReads_data() {
        QTest::addColumn<DeliveryOrderRequest>("request");
        QTest::addColumn<bool>("restaurantAddress");
        QTest::addColumn<QByteArray>("body");
        // A line without options still sends variant as one empty string, while variation and the
        // add-on lists are empty. Its tax_amount is 0.0 because the 10 % is counted over the
        // order, in the tax key further on.
        const QByteArray cart =
            R"("cart":[{"food_id":3,"item_campaign_id":null,"price":50.0,"quantity":1,"variant":[""],)"
            R"("variation":[],"discount_amount":0.0,"tax_amount":0.0,"add_on_ids":[],"add_on_qtys":[]}],)";
        // The POS user id alone adds pos_customer_id and no crediario_cliente_id. Total: 50 + 5
        // tax + 7 fee = 62.
        DeliveryOrderRequest platform = delivery();
        platform.customer.posCustomerUserId = 77;
        QTest::newRow("delivery, cash, the platform's customer")
            << platform << true
            << R"({)" + cart +
                   R"("order_amount":62.0,"paid_amount":62.0,"order_note":"Portão azul",)"
                   R"("restaurant_id":10,"payment_method":"cash_on_delivery",)"
                   R"("payment_method_label":"dinheiro","order_type":"delivery","discount":0.0,)"
                   R"("tax":5.0,"contact_person_name":"Ana Souza",)"
                   R"("contact_person_number":"+55 (11) 98765-4321","pos_customer_id":77,)"
                   R"("address":"Rua das Flores, 12 - Centro","longitude":"0","latitude":"0",)"
                   R"("distance":1,"delivery_charge":7.0,"matched_neighborhood":"Centro"})";
        // A fee of 0 is still sent as 0.0 and an unset neighbourhood as null: a delivery keeps
        // both keys. Total: 50 + 5 + 0 = 55.
        DeliveryOrderRequest typed = delivery(0);
        typed.neighborhood.reset();
        typed.customer.paymentMethod = QStringLiteral("debito");
        QTest::newRow("delivery with a typed fee of 0, debit")
            << typed << true
            << R"({)" + cart +
                   R"("order_amount":55.0,"paid_amount":55.0,"order_note":"Portão azul",)"
                   R"("restaurant_id":10,"payment_method":"digital_payment",)"
                   R"("payment_method_label":"debito","order_type":"delivery","discount":0.0,)"
                   R"("tax":5.0,"contact_person_name":"Ana Souza",)"
                   R"("contact_person_number":"+55 (11) 98765-4321",)"
                   R"("address":"Rua das Flores, 12 - Centro","longitude":"0","latitude":"0",)"
                   R"("distance":1,"delivery_charge":0.0,"matched_neighborhood":null})";
        // The request still holds the customer's address, but take-away sends the restaurant's
        // address and coordinates with distance 0, and drops the charge and neighbourhood keys.
        QTest::newRow("take-away eaten in, PIX, the fee not added")
            << takeAway(true, "pix") << true
            << R"({)" + cart +
                   R"("order_amount":55.0,"paid_amount":55.0,"order_note":"Portão azul",)"
                   R"("restaurant_id":10,"payment_method":"digital_payment",)"
                   R"("payment_method_label":"pix","order_type":"take_away","eat_in":true,)"
                   R"("discount":0.0,"tax":5.0,"contact_person_name":"Ana Souza",)"
                   R"("contact_person_number":"+55 (11) 98765-4321",)"
                   R"("address":"Rua do Restaurante, 100","longitude":"-46.63","latitude":"-23.55",)"
                   R"("distance":0})";
        QTest::newRow("take-away without the eat-in choice, restaurant without address")
            << takeAway(std::nullopt, "credito") << false
            << R"({)" + cart +
                   R"("order_amount":55.0,"paid_amount":55.0,"order_note":"Portão azul",)"
                   R"("restaurant_id":10,"payment_method":"digital_payment",)"
                   R"("payment_method_label":"credito","order_type":"take_away",)"
                   R"("discount":0.0,"tax":5.0,"contact_person_name":"Ana Souza",)"
                   R"("contact_person_number":"+55 (11) 98765-4321",)"
                   R"("address":"Retirada no local","longitude":"0","latitude":"0","distance":0})";
        // With both ids set, each goes out under its own key. An eatIn of false has to appear as
        // false, unlike the unset choice in the row above.
        DeliveryOrderRequest credit = takeAway(false, "crediario");
        credit.customer.linkedCustomerId = 1;
        credit.customer.posCustomerUserId = 77;
        QTest::newRow("take-away on the customer's credit")
            << credit << true
            << R"({)" + cart +
                   R"("order_amount":55.0,"paid_amount":55.0,"order_note":"Portão azul",)"
                   R"("restaurant_id":10,"payment_method":"digital_payment",)"
                   R"("payment_method_label":"crediario","order_type":"take_away","eat_in":false,)"
                   R"("discount":0.0,"tax":5.0,"contact_person_name":"Ana Souza",)"
                   R"("contact_person_number":"+55 (11) 98765-4321","crediario_cliente_id":1,)"
                   R"("pos_customer_id":77,)"
                   R"("address":"Rua do Restaurante, 100","longitude":"-46.63","latitude":"-23.55",)"
                   R"("distance":0})";
    }
    void sendsTheBodyTheBackEndReads() {
        QFETCH(DeliveryOrderRequest, request);
        QFETCH(bool, restaurantAddress);
        QFETCH(QByteArray, body);
        Placing p(restaurantAddress);
        QVERIFY(p.ready);
        p.cart().addToCart(pizza());
        p.place(request);
        QCOMPARE(p.sent(), 1);
        QCOMPARE(p.sentBody(), body);
        QVERIFY(p.shown(QStringLiteral("Pedido delivery enviado"), false));
        QVERIFY(p.wiring.settle());
    }

    void aDeliveryOrderReachesTheBoardAndTheKitchen() {
        Placing p;
        QVERIFY(p.ready);
        p.cart().addToCart(pizza(3, true));
        p.place(delivery());
        // Add-ons count for every unit: 150 + 3 × 2, 10 % of tax over both, and the fee of 7.
        const Json& sent = p.pos->placedOrders.first();
        QCOMPARE(sent["order_amount"].get<double>(), 178.6);
        const Json line = sent["cart"][0];
        // Two options were chosen, yet variant carries just the size. The add-on quantity is 1,
        // counted per pizza, not 3 for the line.
        QCOMPARE(QString::fromStdString(line["variant"].dump()), QStringLiteral(R"(["Grande"])"));
        QCOMPARE(QString::fromStdString(line["add_on_ids"].dump()), QStringLiteral("[8]"));
        QCOMPARE(QString::fromStdString(line["add_on_qtys"].dump()), QStringLiteral("[1]"));
        QCOMPARE(json::toQString(line["note"]), QStringLiteral("sem cebola"));
        // Back on the board, which shows the new order; the cart is empty.
        QCOMPARE(p.wiring.navigator().stack, QStringList{QStringLiteral("/main")});
        QVERIFY(p.cart().cartList().isEmpty());
        // The list can be unset until it is loaded, which counts as not there yet. 5001 is the id
        // expected for the order just placed.
        const auto onBoard = [] {
            const auto& board = Get::find<OrderController>().currentOrderList();
            if (!board) return false;
            for (const OrderModel& o : *board)
                if (o.id == 5001) return true;
            return false;
        };
        // The end of place() does not mean that the board and the printer have caught up, so each
        // is waited for, up to a minute.
        QTRY_VERIFY_WITH_TIMEOUT(onBoard(), 60000);
        QVERIFY(p.kitchen.waitForJobs(1, 60000));
        // The job is raw printer bytes. The texts looked for are plain ASCII, so reading it as
        // Latin-1 does not disturb them.
        const QString ticket = QString::fromLatin1(p.kitchen.jobs().first());
        for (const char* expected :
             {"DELIVERY", "Pizza", "Bacon x1", "Tamanho: Grande", "Borda: Catupiry", "sem cebola"})
            QVERIFY2(ticket.contains(QLatin1String(expected)), expected);
        QVERIFY(p.pix.amounts.isEmpty());
        QVERIFY(p.wiring.settle());
    }

    // Builds the record straight from its inputs, with a fixed UTC time so the result depends on
    // neither clock nor zone. QCOMPARE allows doubles a small tolerance, so a rounding error in
    // the last digits of 15.6 or 178.6 is no failure.
    void theRecordPrinted() {
        const QList<std::shared_ptr<CartModel>> cart{std::make_shared<CartModel>(pizza(3, true))};
        const Restaurant restaurant = Restaurant::fromJson(restaurantWith(true));
        const QDateTime at(QDate(2026, 12, 17), QTime(12, 30), QTimeZone::utc());
        // The empty fourth argument leads to "Desconhecido" as the creator; the second record
        // below passes a name, which is kept.
        const TableOrderData record =
            DeliveryOrderPlacing::printRecord(delivery(), cart, restaurant, QStringLiteral(""), at);
        QCOMPARE(record.tableNumber, qint64(0));
        QCOMPARE(record.headerLabel.value_or(QString()), QStringLiteral("DELIVERY"));
        QCOMPARE(record.orderNote, QStringLiteral("Portão azul\nCliente: Ana Souza  +55 (11) "
                                                  "98765-4321\nEnd.: Rua das Flores, 12 - Centro"));
        QCOMPARE(record.subtotal, 156.0);
        QCOMPARE(record.tax, 15.6);
        QCOMPARE(record.total, 178.6);
        QCOMPARE(record.deliveryFee, 7.0);
        QCOMPARE(record.createdBy.value_or(QString()), QStringLiteral("Desconhecido"));
        QCOMPARE(record.status, QStringLiteral("active"));
        QCOMPARE(record.items.size(), 1);
        const TableOrderItem& item = *record.items.first();
        QCOMPARE(item.productId, qint64(3));
        QCOMPARE(item.quantity, qint64(3));
        // Three pizzas with one bacon of 2 each give 6 for the line, while the printed name keeps
        // the count per pizza, x1.
        QCOMPARE(item.totalAddOnPrice, 6.0);
        QCOMPARE(item.addOnNames, QStringList{QStringLiteral("Bacon x1")});
        QCOMPARE(item.variationNames, (QStringList{QStringLiteral("Tamanho: Grande"),
                                                   QStringLiteral("Borda: Catupiry")}));
        QCOMPARE(item.flavorSizeLabel.value_or(QString()), QStringLiteral("Grande"));
        QCOMPARE(item.note, QStringLiteral("sem cebola"));
        // A take-away order prints its own label, no address and no fee.
        const TableOrderData taken = DeliveryOrderPlacing::printRecord(
            takeAway(true, "pix"), cart, restaurant, QStringLiteral("Maria Souza"), at);
        QCOMPARE(taken.headerLabel.value_or(QString()), QStringLiteral("RETIRADA"));
        QCOMPARE(taken.orderNote,
                 QStringLiteral("Portão azul\nCliente: Ana Souza  +55 (11) 98765-4321"));
        // 156 + 15.6 = 171.6, so the request's fee of 9 is left out of the total as well as of
        // deliveryFee.
        QCOMPARE(taken.total, 171.6);
        QCOMPARE(taken.deliveryFee, 0.0);
        QCOMPARE(taken.createdBy.value_or(QString()), QStringLiteral("Maria Souza"));
        QCOMPARE(DeliveryOrderPlacing::headerLabel(QStringLiteral("dine_in")),
                 QStringLiteral("PEDIDO"));
    }

    void aCreditOrderIsBookedOnTheAccount_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("booked") << false;
        QTest::newRow("refused") << true;
    }
    void aCreditOrderIsBookedOnTheAccount() {
        QFETCH(bool, refused);
        Placing p;
        QVERIFY(p.ready);
        // Can be set only after the constructor, which creates this state. It refuses the credit
        // sale, while the order itself is still accepted.
        p.crediario->refuseCommands = refused;
        p.cart().addToCart(pizza());
        DeliveryOrderRequest request = delivery();
        request.customer.paymentMethod = QStringLiteral("crediario");
        request.customer.linkedCustomerId = 1;
        // The padding shows that the sale's description uses the trimmed name.
        request.customer.customerName = QStringLiteral("  Ana Souza ");
        p.place(request);
        const QList<RecordedRequest> sales =
            p.wiring.backend().requestsTo(QStringLiteral("/api/v1/vendor/crediario/venda"));
        // One request in both rows: a refused sale is not tried again. Its amount is the whole
        // total with tax and fee, 50 + 5 + 7 = 62.
        QCOMPARE(sales.size(), 1);
        const Json sale = sales.first().json();
        QCOMPARE(sale["cliente_id"].get<qint64>(), 1);
        QCOMPARE(json::toQString(sale["descricao"]), QStringLiteral("Pedido delivery — Ana Souza"));
        QCOMPARE(sale["valor"].get<double>(), 62.0);
        // The order stands either way, and the way back to the board is taken.
        QVERIFY(p.shown(QStringLiteral("Pedido delivery enviado"), false));
        // Checks both directions: the error has to appear when the sale is refused and must not
        // when it is booked.
        QCOMPARE(p.shown(DeliveryOrderPlacing::creditSaleRefusedText, true), refused);
        QCOMPARE(p.wiring.navigator().stack, QStringList{QStringLiteral("/main")});
        QVERIFY(p.wiring.settle());
    }

    // Tries credit without a linked customer, then an empty cart, on one Placing so that the count
    // of posted orders covers both. The stack of 2 at the end shows that neither attempt left the
    // entry.
    void whatStopsThePlacingBeforeItSends() {
        Placing p;
        QVERIFY(p.ready);
        p.cart().addToCart(pizza());
        DeliveryOrderRequest noAccount = delivery();
        noAccount.customer.paymentMethod = QStringLiteral("crediario");
        p.place(noAccount);
        QVERIFY(p.shown(DeliveryOrderPlacing::creditCustomerMissingText, true));
        QCOMPARE(p.sent(), 0);
        p.cart().clearCartList();
        p.place(delivery());
        QCOMPARE(p.sent(), 0);
        QCOMPARE(p.wiring.navigator().stack.size(), 2);
    }

    void aRefusedOrderKeepsTheCartAndMaySendAgain() {
        Placing p;
        QVERIFY(p.ready);
        p.pos->refusePlaceOrder = 422;
        p.cart().addToCart(pizza(2));
        p.place(delivery());
        QVERIFY(p.shown(QStringLiteral("Erro ao enviar o pedido"), true));
        QCOMPARE(p.cart().cartList().size(), 1);
        QCOMPARE(p.cart().cartList().first()->quantity, 2);
        QCOMPARE(p.wiring.navigator().stack.size(), 2);
        // With the refusal cleared, the same cart is placed again. Two requests have then gone
        // out, but the double holds one order because the refused one was not recorded.
        p.pos->refusePlaceOrder.reset();
        p.place(delivery());
        QCOMPARE(p.sent(), 2);
        QCOMPARE(p.pos->placedOrders.size(), 1);
        QVERIFY(p.cart().cartList().isEmpty());
        QVERIFY(p.wiring.settle());
    }

    // The request arrives but its answer is cut off, so the client cannot know whether the order
    // was stored. Sending again could create it twice, hence one request, an error message and a
    // kept cart.
    void anAnswerLostAfterSendingIsNotSentAgain() {
        Placing p;
        QVERIFY(p.ready);
        ScriptedResponse lost = ScriptedResponse::json(200, Json{{"order_id", 5001}});
        lost.drop = ScriptedResponse::Drop::beforeHead;
        p.wiring.backend().respond("POST", placeOrderPath, lost);
        p.cart().addToCart(pizza());
        p.place(delivery());
        QCOMPARE(p.sent(), 1);
        QVERIFY(p.shown(QStringLiteral("Erro ao enviar o pedido"), true));
        QCOMPARE(p.cart().cartList().size(), 1);
        QVERIFY(p.wiring.settle());
    }

    // The sheet is asked for once, with the whole total of 50 + 5 + 7 = 62, and the delivery entry
    // has left the stack.
    void aPixOrderOpensTheCodeOverTheBoard() {
        Placing p;
        QVERIFY(p.ready);
        p.cart().addToCart(pizza());
        DeliveryOrderRequest request = delivery();
        request.customer.paymentMethod = QStringLiteral("pix");
        p.place(request);
        QCOMPARE(p.wiring.navigator().stack, QStringList{QStringLiteral("/main")});
        QCOMPARE(p.pix.amounts, QList<double>{62.0});
        QVERIFY(p.wiring.settle());
    }

    // A 200 without order_id still counts as success for the message and the way back, but the
    // kitchen gets no ticket.
    void anAnswerWithoutAnIdPrintsNothing() {
        Placing p;
        QVERIFY(p.ready);
        p.wiring.backend().respond("POST", placeOrderPath,
                                   ScriptedResponse::json(200, Json{{"message", "ok"}}));
        p.cart().addToCart(pizza());
        p.place(delivery());
        QVERIFY(p.shown(QStringLiteral("Pedido delivery enviado"), false));
        QCOMPARE(p.wiring.navigator().stack, QStringList{QStringLiteral("/main")});
        // Settling comes before the checks for absence, since a print still on its way would go
        // unseen. Zero connections says more than no jobs: the printer was not even contacted.
        QVERIFY(p.wiring.settle());
        QVERIFY(p.kitchen.jobs().isEmpty());
        QCOMPARE(p.kitchen.connections(), 0);
    }
};

}  // namespace DeliveryOrderPlacingTest

// Runs on a core application, which gives timers and sockets an event loop without needing a
// display.
QTEST_GUILESS_MAIN(DeliveryOrderPlacingTest::TestDeliveryOrderPlacing)
#include "tst_delivery_order_placing.moc"
