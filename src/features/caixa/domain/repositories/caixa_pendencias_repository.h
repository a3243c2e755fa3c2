#pragma once

#include <QDate>
#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

class ApiClient;

// Card sales made on the terminal today that the session does not hold yet.
struct CaixaExpressPendente final {
    qint64 qtd = 0;
    double total = 0;
};

// iFood sales completed while no session was open; an entry whose id cannot be read is kept as
// none and never pushed.
struct CaixaIfoodPendente final {
    qint64 qtd = 0;
    double valor = 0;
    QList<std::optional<qint64>> ids;
};

// The closing screen's questions about sales outside the session, and the push of one iFood sale
// into it. All of them keep the client's own error report off: a failure shows nothing.
class CaixaPendenciasRepository final {
public:
    explicit CaixaPendenciasRepository(ApiClient& apiClient);

    // None unless the back end answered 200 with an object.
    QCoro::Task<std::optional<CaixaExpressPendente>> expressPendente(QDate hoje);
    QCoro::Task<std::optional<CaixaIfoodPendente>> ifoodPendente();
    // True only for 201: the sale is in the session.
    QCoro::Task<bool> incluirIfood(qint64 ifoodId, qint64 sessionId);

private:
    ApiClient& _apiClient;
};
