#include "fixtures.h"

#include "features/caixa/caixa_backend_double.h"

void installCaixaFixtures(BackendDouble& backend) {
    const std::shared_ptr<CaixaBackendDouble::State> state = CaixaBackendDouble::install(backend);
    // Yesterday's shift, closed, so the history and the period report have something to show;
    // no session is open, so the program starts at the opening screen.
    const QString yesterday =
        QLocale::c().toString(QDate::currentDate().addDays(-1), QStringLiteral("yyyy-MM-dd"));
    state->sessions.push_back(Json{{"id", state->nextSessionId++},
                                   {"restaurant_id", 1},
                                   {"user_id", 1},
                                   {"operador_nome", "Maria"},
                                   {"fundo_inicial", "150.00"},
                                   {"opened_at", (yesterday + " 08:00:00").toStdString()},
                                   {"closed_at", (yesterday + " 22:10:00").toStdString()},
                                   {"status", "closed"}});
    const qint64 session = state->sessions.back()["id"].get<qint64>();
    CaixaBackendDouble::addMovement(*state, session, "suprimento", "dinheiro", 50, "Troco");
    CaixaBackendDouble::addMovement(*state, session, "venda", "pix", 64.9, "Venda PDV 1");
    CaixaBackendDouble::addMovement(*state, session, "venda", "dinheiro", 32.4, "Venda PDV 2");
    CaixaBackendDouble::addMovement(*state, session, "sangria", "dinheiro", 20, "Depósito");

    // One iFood sale finished while no session was open, for the closing screen to bring in;
    // the card terminal has nothing pending.
    auto ifoodPendente = std::make_shared<bool>(true);
    backend.on("GET", QStringLiteral("/api/v1/vendor/pinpdv/express"), [](const RecordedRequest&) {
        return ScriptedResponse::json(
            200, Json{{"vendas", Json::array()},
                      {"resumo", Json{{"qtd_pendente", 0}, {"total_pendente", 0}}}});
    });
    backend.on("GET", QStringLiteral("/api/v1/vendor/ifood/pending-caixa"),
               [ifoodPendente](const RecordedRequest&) {
                   if (!*ifoodPendente)
                       return ScriptedResponse::json(
                           200, Json{{"qtd", 0}, {"valor", 0}, {"data", Json::array()}});
                   return ScriptedResponse::json(
                       200, Json{{"qtd", 1},
                                 {"valor", 58.9},
                                 {"data", Json::array({Json{{"id", 501}, {"valor", 58.9}}})}});
               });
    backend.on("POST", QStringLiteral("/api/v1/vendor/ifood/501/push-caixa"),
               [state, ifoodPendente](const RecordedRequest& r) {
                   const Json body = r.json();
                   const Json sessionId = body.is_object() ? body.value("caixa_session_id", Json())
                                                           : Json();
                   bool open = false;
                   for (const Json& s : state->sessions)
                       if (s["status"] == "open" && s["id"] == sessionId) open = true;
                   if (!*ifoodPendente || !open)
                       return ScriptedResponse::json(422, Json{{"message", "Venda indisponível"}});
                   *ifoodPendente = false;
                   CaixaBackendDouble::addMovement(*state, sessionId.get<qint64>(), "venda", "pix",
                                                   58.9, "iFood #501");
                   return ScriptedResponse::json(201, Json{{"message", "Venda incluída"}});
               });
}
