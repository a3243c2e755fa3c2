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
}
