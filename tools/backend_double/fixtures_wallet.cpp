/*
 * Gives the double a wallet that remembers withdrawals while it runs. installWalletFixtures seeds
 * one WalletState and hands it by shared pointer to the handlers that read or change it, so a
 * withdrawal accepted by one request shows up in the next withdraw list. The withdraw methods and
 * the payment pages need no state: they are built from constants or from the request itself. A
 * collected-cash payment runs as a chain: the POST answers a link, the link opens gatewayPage, and
 * the links there end on /success. No step of that chain changes the payment list.
 */
#include <QString>
#include <QUrlQuery>

#include <memory>

#include "fixtures.h"
#include "fixtures_common.h"
#include "support/backend_double.h"
#include "util/json.h"

// The restaurant's wallet: withdraw requests in the back end's own case of their statuses (one
// written in lower case, which no filter matches), the withdraw methods in both shapes of their
// fields, the wallet payments, the adjustment, a withdrawal, and the collected-cash payment,
// whose "redirect_link" leads to a gateway page of the double's own; that page's links end on
// the back end's "/success?flag=..." address.
namespace {

struct WalletState {
    Json requests = Json::array();
    Json payments = Json::array();
    // Seeding uses up ids 1 to 30, so the first accepted withdrawal gets 31. A refused one takes
    // no id.
    qint64 nextRequest = 1;
    int adjustments = 0;
};

// Method 1 describes its fields as objects with a type and a required flag, method 2 as bare
// strings, and method 3 has an empty list, so a client's form code meets a method without fields
// too.
Json walletMethods() {
    return Json::parse(R"json([
        {"id": 1, "method_name": "Conta bancária", "is_default": 1, "is_active": 1,
         "created_at": "2024-01-10 09:00:00", "updated_at": "2024-01-10 09:00:00",
         "method_fields": [
            {"input_type": "string", "input_name": "bank_name", "placeholder": "Banco", "is_required": 1},
            {"input_type": "number", "input_name": "account_no", "placeholder": "Número da conta", "is_required": 1},
            {"input_type": "phone", "input_name": "contact_phone", "placeholder": "+55 11 99999-0000", "is_required": 0},
            {"input_type": "email", "input_name": "contact_email", "placeholder": "financeiro@loja.com", "is_required": 0},
            {"input_type": "date", "input_name": "transfer_date", "placeholder": "Data da transferência", "is_required": 0}]},
        {"id": 2, "method_name": "PIX", "is_default": 0, "is_active": 1,
         "created_at": "2024-01-10 09:00:00", "updated_at": "2024-01-10 09:00:00",
         "method_fields": ["phone", "Chave PIX (telefone)", "email"]},
        {"id": 3, "method_name": "Retirada no caixa", "is_default": 0, "is_active": 1,
         "created_at": "2024-01-10 09:00:00", "updated_at": "2024-01-10 09:00:00",
         "method_fields": []}])json");
}

// Expects a fresh state: it appends to both arrays and advances nextRequest. The values come from
// the loop index alone, so two runs serve the same data.
void seed(WalletState& state) {
    const char* statuses[] = {"Pending", "Approved", "Denied", "Approved", "approved"};
    const char* banks[] = {"Banco do Brasil", "Itaú", "Nubank", "Caixa", "Bradesco"};
    // The day runs from 30 down to 3 and then starts again at 30, which keeps it a valid two-digit
    // day of May. For i = 13 the row has id 14, amount 425, "2024-05-17 13:30:00", "Approved" and
    // "Caixa". Status and bank share i % 5, so a bank keeps the same status throughout, and each
    // of the five entries fills six rows.
    for (int i = 0; i < 30; ++i) {
        const QString day = QStringLiteral("2024-05-%1 1%2:30:00")
                                .arg(30 - i % 28, 2, 10, QLatin1Char('0'))
                                .arg(i % 10);
        state.requests.push_back({{"id", state.nextRequest++},
                                  {"amount", 100 + 25 * i},
                                  {"updated_at", json::toStd(day)},
                                  {"status", statuses[i % 5]},
                                  {"bank_name", banks[i % 5]},
                                  {"requested_at", json::toStd(day)}});
    }
    const char* methods[] = {"digital_payment", "mercadopago", "ssl_commerz", "cash_adjustment"};
    for (int i = 0; i < 40; ++i) {
        // Unlike the withdraw dates, this is a display text with the month's name: i = 13 gives
        // "17 May 2024 13:15". It goes into payment_time, while created_at stays the same for all
        // the rows.
        const QString time = QStringLiteral("%1 May 2024 1%2:15")
                                 .arg(30 - i % 28, 2, 10, QLatin1Char('0'))
                                 .arg(i % 10);
        // Ids run from 500 to 539, while the balance falls by 1 and the amount grows by 1 per row:
        // the last row has 1961.5 and 89.25. The ref is a JSON null, so a reader must accept a key
        // that is present without a value.
        state.payments.push_back({{"id", 500 + i},
                                  {"from_type", "restaurant"},
                                  {"from_id", 10},
                                  {"current_balance", 2000.5 - i},
                                  {"amount", 50.25 + i},
                                  {"method", methods[i % 4]},
                                  {"ref", nullptr},
                                  {"created_at", "2024-05-01T10:00:00.000000Z"},
                                  {"updated_at", "2024-05-01T10:00:00.000000Z"},
                                  {"type", "collected_cash"},
                                  {"created_by", "restaurant"},
                                  {"payment_method", methods[i % 4]},
                                  {"status", "success"},
                                  {"payment_time", json::toStd(time)}});
    }
}

// The address the client reached the double at, for links back to it.
QString ownBase(const RecordedRequest& r) {
    // The Host header carries the port as the client used it, so links work with a port picked at
    // start without this code knowing the number.
    const QByteArray host = r.header("Host");
    return QStringLiteral("http://") + QString::fromUtf8(host.isEmpty() ? "127.0.0.1" : host);
}

ScriptedResponse gatewayPage(const RecordedRequest& r) {
    const QString base = ownBase(r);
    const QUrlQuery query(r.query);
    QString page = QStringLiteral(
        "<html><body><h1>Pagamento</h1><p>%1: %2</p>"
        "<a id=\"pay\" href=\"%3/success?flag=success\">Pagar</a> "
        "<a id=\"fail\" href=\"%3/success?flag=fail\">Falhar</a> "
        "<a id=\"cancel\" href=\"%3/success?flag=cancel\">Cancelar</a></body></html>");
    // One arg call with three strings fills the places in a single pass, so a "%3" inside the
    // gateway or amount text is left as it is. Chained calls would replace it with the base
    // address.
    page = page.arg(query.queryItemValue(QStringLiteral("gateway")).toHtmlEscaped(),
                    query.queryItemValue(QStringLiteral("amount")).toHtmlEscaped(), base);
    return ScriptedResponse::text(200, page.toUtf8(), "text/html; charset=utf-8");
}

}  // namespace

void installWalletFixtures(BackendDouble& backend) {
    // The handlers outlive this function, so each one that needs the state captures its own copy
    // of the pointer. A reference to a local would dangle on the first request.
    auto state = std::make_shared<WalletState>();
    seed(*state);
    backend.on("GET", "/api/v1/vendor/get-withdraw-list", [state](const RecordedRequest&) {
        return ScriptedResponse::json(200, state->requests);
    });
    backend.on("GET", "/api/v1/vendor/get-withdraw-method-list",
               [](const RecordedRequest&) { return ScriptedResponse::json(200, walletMethods()); });
    backend.on("GET", "/api/v1/vendor/wallet-payment-list", [state](const RecordedRequest&) {
        // The total is counted from the array itself, so it stays equal to the number of
        // transactions sent: 40 after seeding.
        return ScriptedResponse::json(200, {{"total_size", state->payments.size()},
                                            {"limit", 25},
                                            {"offset", 1},
                                            {"transactions", state->payments}});
    });
    backend.on("POST", "/api/v1/vendor/make-wallet-adjustment", [state](const RecordedRequest&) {
        ++state->adjustments;
        return ScriptedResponse::json(200, {{"message", "Ajuste feito"}});
    });
    backend.on("POST", "/api/v1/vendor/request-withdraw", [state](const RecordedRequest& r) {
        const Json body = r.json();
        const QString amount = QString::fromStdString(fixture::textField(body, "amount"));
        bool ok = false;
        const double value = amount.toDouble(&ok);
        // Both checks come before the list is touched, so a refused request leaves no trace. Empty
        // text, "abc", "0" and "-5" stop here.
        if (!ok || value <= 0) return fixture::refused(403, "amount", "Informe um valor válido.");
        // The limit is a constant and does not shrink with earlier withdrawals: 2200 passes,
        // 2200.01 is refused, however often it is asked.
        if (value > 2200)
            return fixture::refused(403, "amount", "Saldo insuficiente para o saque.");
        // Goes in front, and its fixed time is later than any seeded one, so the latest request
        // stays first. Json is named before the braces because insert also takes an initializer
        // list, which would add each key and value pair as an element of its own.
        state->requests.insert(state->requests.begin(),
                               Json{{"id", state->nextRequest++},
                                    {"amount", value},
                                    {"updated_at", "2024-05-31 12:00:00"},
                                    {"status", "Pending"},
                                    {"bank_name", fixture::textField(body, "bank_name")},
                                    {"requested_at", "2024-05-31 12:00:00"}});
        return ScriptedResponse::json(200, {{"message", "Pedido de saque enviado"}});
    });
    backend.on("POST", "/api/v1/vendor/make-collected-cash-payment", [](const RecordedRequest& r) {
        const Json body = r.json();
        const std::string gateway = fixture::textField(body, "payment_gateway");
        if (gateway.empty()) return fixture::refused(403, "payment_gateway", "Escolha um meio.");
        // Only a JSON number counts: 50.5 is kept, while the string "50.5" or a missing key gives
        // 0 and still gets a link. The tests run in this order because a const Json must not be
        // indexed with a key it lacks.
        const double amount =
            body.is_object() && body.contains("amount") && body["amount"].is_number()
                ? body["amount"].get<double>()
                : 0;
        const QString link = ownBase(r) + QStringLiteral("/wallet-gateway/pay?gateway=") +
                             QString::fromStdString(gateway) + QStringLiteral("&amount=") +
                             QString::number(amount);
        return ScriptedResponse::json(200, {{"redirect_link", json::toStd(link)}});
    });
    backend.on("GET", "/wallet-gateway/pay", gatewayPage);
    // Answers the same page whatever the flag says; the outcome can be told only from the address
    // the client ends on.
    backend.on("GET", "/success", [](const RecordedRequest&) {
        return ScriptedResponse::text(200, "<html><body>OK</body></html>",
                                      "text/html; charset=utf-8");
    });
}
