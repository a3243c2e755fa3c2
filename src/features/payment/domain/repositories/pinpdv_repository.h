#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "util/json_fwd.h"

class ApiClient;

// What the terminal service said to a charge start or a pre-sale.
struct PinpdvStartAnswer final {
    bool accepted = false;
    // The charge's id of an accepted start, as text; none when the answer carried none.
    std::optional<QString> identificador;
    // The first entry of `errors` of a refusal.
    std::optional<QString> errorCode;
    std::optional<QString> errorMessage;

    bool terminalServiceOff() const { return errorCode == QStringLiteral("pinpdv_off"); }
};

// The outcome of one express-sale action.
struct PinpdvActionAnswer final {
    bool ok = false;
    std::optional<QString> errorMessage;
};

// The back end's card-terminal service. Every call goes without the client's own error report:
// the screens say what went wrong in their own words.
class PinpdvRepository final {
public:
    explicit PinpdvRepository(ApiClient& client);

    QCoro::Task<PinpdvStartAnswer> startCharge(double valor, int tipoPagamento, int parcelas,
                                               QString descricao);
    // The status object of a 200 answer; none for anything else.
    QCoro::Task<std::optional<Json>> chargeStatus(QString identificador);
    // Sent with "?forca=true"; the answer is not looked at.
    QCoro::Task<> cancelCharge(QString identificador);

    // `orderId` only from senders that have an order.
    QCoro::Task<PinpdvStartAnswer> sendPresale(double valor, int tipoPagamento, QString descricao,
                                               std::optional<Json> orderId);
    // The `data` list of a 200 answer; none for anything else.
    QCoro::Task<std::optional<Json>> presales();

    // The body object of a 200 answer; none for anything else.
    QCoro::Task<std::optional<Json>> expressSales(QString queryString);
    QCoro::Task<std::optional<Json>> expressReport(QString queryString);
    // POST with the body, DELETE without; 200 and 201 count as done.
    QCoro::Task<PinpdvActionAnswer> expressAction(QString path, std::optional<Json> body);

    // A sale's or charge's id as it goes into a path.
    static QString pathId(const QString& id);

private:
    ApiClient& _client;
};
