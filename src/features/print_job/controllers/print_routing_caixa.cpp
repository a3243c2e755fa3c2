// The cash register's opening and closing receipts.

#include "features/print_job/controllers/print_routing.h"

#include "features/print_template/helpers/receipt_builder.h"
#include "features/printer/controllers/printer_controller.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PrintRoutingCaixaParts {

QString sessionIdText(const std::optional<qint64>& id) {
    return id ? QString::number(*id) : QStringLiteral("null");
}

void warn(const QString& message, const QString& sessionId, const QString& error) {
    AppLogger::instance().log(LogCategory::print, message,
                              QStringLiteral("caixa_session_id=") + sessionId +
                                  QStringLiteral(" - ") + error,
                              LogLevel::warning);
}

}  // namespace PrintRoutingCaixaParts

using namespace PrintRoutingCaixaParts;

// Parsing has a try of its own because a failed read leaves no model to take an id from. The error
// ends here as a warning and false, so the caller gets no parse exception.
QCoro::Task<bool> PrintRouting::printCaixaAberturaFromJson(Json session) {
    std::optional<CaixaSessionModel> read;
    try {
        read = CaixaSessionModel::fromJson(session);
    } catch (const std::exception& e) {
        // The id for the log comes straight from the raw JSON; a session without that key is
        // logged as "null".
        const auto id = session.find("id");
        warn(QStringLiteral("Erro ao imprimir abertura de caixa"),
             id == session.end() ? QStringLiteral("null") : json::scalarText(*id),
             QString::fromUtf8(e.what()));
        co_return false;
    }
    co_return co_await printCaixaAbertura(std::move(*read));
}

QCoro::Task<bool> PrintRouting::printCaixaAbertura(CaixaSessionModel session) {
    try {
        const std::optional<SavedPrinter> printer = _printer.defaultPrinter();
        // The presence test must stay first, since the later ones read through the optional. The
        // general automation setting and the printer's own flag must both be on; either one off
        // gives false without a warning.
        if (!printer || !printer->enabled || !_printer.automationSettings().onAberturaCaixa ||
            !printer->autoPrintAbertura)
            co_return false;
        // A session without an operator or an opening amount still prints, with an empty name and
        // 0.
        const QString text = ReceiptBuilder::buildCaixaAberturaReceipt(
            session.openedAt, session.operadorNome.value_or(QString()),
            _printer.getRestaurantName(), printer->columns(), session.fundoInicial.value_or(0));
        co_return co_await sendOnce(*printer, text, true);
    } catch (const std::exception& e) {
        warn(QStringLiteral("Erro ao imprimir abertura de caixa"), sessionIdText(session.id),
             QString::fromUtf8(e.what()));
        co_return false;
    }
}

QCoro::Task<bool> PrintRouting::printCaixaFechamento(qint64 sessionId) {
    try {
        const std::optional<SavedPrinter> printer = _printer.defaultPrinter();
        // Settings are checked before the sessions are fetched, so a closing print that is
        // switched off costs no request.
        if (!printer || !printer->enabled || !_printer.automationSettings().onFechamentoCaixa ||
            !printer->autoPrintFechamento)
            co_return false;
        if (!_deps.caixaSessions) throw std::runtime_error("histórico de caixa indisponível");
        const QList<CaixaSessionModel> sessions = co_await _deps.caixaSessions();
        for (const CaixaSessionModel& session : sessions) {
            // The stored id is optional, so a session without one matches no number, not even 0.
            // Awaiting inside the try lets the catch below log whatever sendCaixaFechamento
            // throws, as that method catches nothing itself.
            if (session.id == sessionId) co_return co_await sendCaixaFechamento(*printer, session);
        }
        co_return false;
    } catch (const std::exception& e) {
        warn(QStringLiteral("Erro ao imprimir fechamento de caixa"), QString::number(sessionId),
             QString::fromUtf8(e.what()));
        co_return false;
    }
}

QCoro::Task<bool> PrintRouting::sendCaixaFechamento(SavedPrinter printer,
                                                    CaixaSessionModel session) {
    // Absent totals stay nullopt, while a present but empty map becomes an empty list, so the
    // builder can tell the two apart.
    std::optional<ReceiptBuilder::TotalsByMethod> totals;
    if (session.totalPorMetodo) {
        totals.emplace();
        for (auto it = session.totalPorMetodo->begin(); it != session.totalPorMetodo->end(); ++it)
            totals->append({it->first, it->second});
    }
    // The expected cash balance is passed on as it stands; the other missing amounts become 0.
    const QString text = ReceiptBuilder::buildCaixaFechamentoReceipt(
        session.closedAt, session.openedAt, session.operadorNome.value_or(QString()),
        _printer.getRestaurantName(), session.saldoDinheiroEsperado, totals,
        session.fundoInicial.value_or(0), session.totalSangrias.value_or(0),
        session.totalSuprimentos.value_or(0), session.totalVendas.value_or(0), printer.columns());
    co_return co_await sendOnce(printer, text, true);
}
