/*
 * Installs the expense double, fills it with made-up history and gives it a callback that turns
 * the cash register's "sangria" movements into expense rows. The callback reads the register's
 * state each time it runs, so later withdrawals appear without a copy being kept. The register's
 * double has to be installed first, or the callback yields no rows.
 */
#include "fixtures.h"

#include <QDateTime>

#include "features/caixa/caixa_backend_double.h"
#include "features/expense/expense_backend_double.h"

void installExpenseFixtures(BackendDouble& backend, const QDateTime& started) {
    const std::shared_ptr<ExpenseBackendDouble::State> state =
        ExpenseBackendDouble::install(backend);
    // Yesterday's shift is the first session of the cash register's fixture.
    ExpenseBackendDouble::fill(*state, 3000, started, 1);
    // The register's withdrawals are expenses of their session, as the back end lists them; those
    // of the sessions opened since the start (the made-up history has its own rows above).
    const std::shared_ptr<CaixaBackendDouble::State> installed =
        CaixaBackendDouble::installedOn(backend);
    // Sessions opened from now on get this id or a higher one, so the callback can skip earlier
    // sessions by comparing ids.
    const qint64 firstOpened = installed ? installed->nextSessionId : 0;
    // A weak pointer, so the callback does not keep the register's state alive; once that is gone,
    // the list is empty.
    const std::weak_ptr<CaixaBackendDouble::State> register_ = installed;
    state->liveRows = [register_, firstOpened] {
        QList<ExpenseBackendDouble::Row> rows;
        const std::shared_ptr<CaixaBackendDouble::State> caixa = register_.lock();
        if (!caixa) return rows;
        for (auto it = caixa->movements.rbegin(); it != caixa->movements.rend(); ++it) {
            const Json& m = *it;
            if (m.value("tipo", std::string()) != "sangria" ||
                m.value("caixa_session_id", qint64(0)) < firstOpened)
                continue;
            const Json& value = m["valor"];
            const double amount = value.is_string()
                                      ? QString::fromStdString(value.get<std::string>()).toDouble()
                                      : value.get<double>();
            // The text is read as local time. At UTC-3, "2026-03-14 22:30:00" goes out as
            // "2026-03-15T01:30:00Z", while the row's two dates stay on the local day, the 14th.
            const QDateTime at =
                QDateTime::fromString(QString::fromStdString(m.value("created_at", std::string())),
                                      QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            Json item{{"uid", "sangria-" + std::to_string(m.value("id", qint64(0)))},
                      {"kind", "sangria"},
                      {"amount", amount},
                      {"description", m.value("descricao", Json(""))},
                      {"created_at", at.toUTC().toString(Qt::ISODate).toStdString()},
                      {"counts_in_total", true}};
            if (m.value("order_id", Json()).is_number_integer()) item["order_id"] = m["order_id"];
            rows.append({item, at.date(), at.date(), m.value("caixa_session_id", qint64(0))});
        }
        return rows;
    };
}
