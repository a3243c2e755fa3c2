/*
 * Keeps the open cash session and its movements in step with the back end, and prints the last
 * sale. The coroutines await the service and then update the members, and since other calls can
 * land during a wait, the session checks compare _sessionEpoch and the movement loads compare the
 * session id before an answer is adopted. SessionCall drives the loading flag around session
 * calls. Withdrawals and top-ups share one path that remembers a failed attempt, so that a retry
 * does not book the money twice.
 */
#include "features/caixa/controllers/caixa_controller.h"

#include <QLocale>

#include <cmath>

#include <qcoro/qcorotimer.h>

#include "features/caixa/controllers/caixa_controller_private.h"
#include "features/caixa/domain/services/caixa_service_interface.h"
#include "features/caixa/helpers/caixa_trace.h"
#include "helper/runtime/detached_task.h"
#include "interface/caixa_printing.h"
#include "util/app_logger.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Built outside the coroutines: GCC 12 mishandles temporaries of conditional expressions in
// coroutine bodies.
QString caixaOpenResultText(const std::optional<CaixaSessionModel>& session) {
    if (!session) return QStringLiteral("null");
    return json::toText(session->toJson());
}

void logCaixaOrder(const QString& message, const std::optional<QString>& detail, LogLevel level) {
    AppLogger::instance().log(LogCategory::order, message, detail, level);
}

}  // namespace

// Every session call counts itself while it runs, so one that ends never clears the loading flag
// of another still under way.
struct CaixaController::SessionCall final {
    // Listeners are told at once, so they see the loading state before the first wait. Ending does
    // not notify: the caller first stores its result and then notifies once for both changes.
    explicit SessionCall(CaixaController& owner) : _owner(owner) {
        ++_owner._sessionCallsRunning;
        _owner.notify();
    }
    ~SessionCall() { end(); }
    // Can be called more than once. Callers end the call before they notify, so listeners already
    // read the lowered count, and the destructor covers exceptions and early returns. With a check
    // and an opening overlapping the count runs 1, 2, 1, 0, and loading ends only at 0.
    void end() {
        if (_ended) return;
        _ended = true;
        --_owner._sessionCallsRunning;
    }
    // A copy would lower the count a second time for a single raise.
    SessionCall(const SessionCall&) = delete;
    SessionCall& operator=(const SessionCall&) = delete;

private:
    CaixaController& _owner;
    bool _ended = false;
};

// The service is kept by reference, so it has to outlive the controller.
CaixaController::CaixaController(CaixaServiceInterface& service, CaixaControllerDeps deps,
                                 CaixaControllerOptions options, QObject* parent)
    : Controller(parent), _service(service), _deps(std::move(deps)), _options(options) {}

CaixaController::~CaixaController() = default;

void CaixaController::setErro(std::optional<QString> erro) {
    _erro = std::move(erro);
}

QCoro::Task<> CaixaController::verificarCaixaAtivo() {
    SessionCall call(*this);
    // If the epoch is 4 here and an opening lands during the wait, it becomes 5 and the answer is
    // dropped, whatever it says.
    const quint64 epoch = _sessionEpoch;
    const CaixaAtivoAnswer answer = co_await _service.consultarCaixaAtivo();
    // An opening or closing that landed meanwhile knows better than this answer.
    if (epoch == _sessionEpoch && answer.answered) {
        if (answer.session) {
            // The session must be stored before its movements are loaded, because
            // carregarTransacoes takes the id from it.
            _caixaAtivo = answer.session;
            co_await carregarTransacoes();
        } else if (_caixaAtivo) {
            // Closed on another PC: no sale may be booked in it from here any more.
            _caixaAtivo.reset();
        }
    }
    call.end();
    notify();
}

// Does nothing without an open session that has an id. A failed load keeps the movements already
// held.
QCoro::Task<> CaixaController::carregarTransacoes() {
    if (!_caixaAtivo || !_caixaAtivo->id) co_return;
    // Copied before the wait, because _caixaAtivo may be closed or replaced by the time the answer
    // arrives.
    const qint64 sessionId = *_caixaAtivo->id;
    const std::optional<QList<CaixaTransacaoModel>> list =
        co_await _service.getTransacoes(sessionId);
    // The list of a session that is no longer the open one is not shown as its movements.
    if (!list || !_caixaAtivo || _caixaAtivo->id != sessionId) co_return;
    _transacoes = *list;
    notify();
}

// An empty answer and an exception both end in false with a text in _erro; the session held before
// stays untouched in either case.
QCoro::Task<bool> CaixaController::abrirCaixa(double fundoInicial) {
    SessionCall call(*this);
    setErro(std::nullopt);
    try {
        const std::optional<CaixaSessionModel> session = co_await _service.abrirCaixa(fundoInicial);
        call.end();
        logCaixaOrder(
            QStringLiteral("[CaixaController.abrirCaixa] Result: ") + caixaOpenResultText(session),
            std::nullopt, LogLevel::info);
        if (!session) {
            setErro(QStringLiteral("Resposta vazia da API"));
            notify();
            co_return false;
        }
        // Raised only once the opening has succeeded, so a failed attempt does not discard a check
        // still under way.
        ++_sessionEpoch;
        _caixaAtivo = session;
        // A new session starts without movements; those of the previous one must not be listed or
        // compared as its own.
        _transacoes.clear();
        notify();
        co_return true;
    } catch (const std::exception& error) {
        call.end();
        setErro(QString::fromUtf8(error.what()));
        logCaixaOrder(QStringLiteral("[CaixaController.abrirCaixa] Exception"),
                      QString::fromUtf8(error.what()), LogLevel::error);
        notify();
        co_return false;
    }
}

// Without an open session that has an id it returns false and sends nothing. An empty answer
// counts as not closed and leaves the session open here.
QCoro::Task<bool> CaixaController::fecharCaixa() {
    if (!_caixaAtivo || !_caixaAtivo->id) co_return false;
    SessionCall call(*this);
    const std::optional<CaixaSessionModel> closed = co_await _service.fecharCaixa(*_caixaAtivo->id);
    call.end();
    if (!closed) {
        notify();
        co_return false;
    }
    // Without this, a check that started before the closing could answer with the session still
    // open and bring it back.
    ++_sessionEpoch;
    _ultimoCaixaFechado = closed;
    _caixaAtivo.reset();
    notify();
    co_return true;
}

QCoro::Task<> CaixaController::carregarHistorico(std::optional<QString> dataInicio,
                                                 std::optional<QString> dataFim) {
    SessionCall call(*this);
    const std::optional<QList<CaixaSessionModel>> list =
        co_await _service.getHistorico(std::move(dataInicio), std::move(dataFim));
    // Unlike the movements, a failed history load replaces the former list with an empty one.
    _historico = list.value_or(QList<CaixaSessionModel>{});
    call.end();
    notify();
}

QCoro::Task<bool> CaixaController::registrarSangria(QString descricao, double valor,
                                                    std::optional<qint64> orderId) {
    return _registrarMovimento(std::move(descricao), QStringLiteral("sangria"), valor, orderId);
}

QCoro::Task<bool> CaixaController::registrarSuprimento(QString descricao, double valor) {
    return _registrarMovimento(std::move(descricao), QStringLiteral("suprimento"), valor,
                               std::nullopt);
}

// Amounts are compared in whole cents because doubles are not exact: 19.99 * 100 comes out just
// below 1999, and rounding gives 1999 on both sides. Movements without an id or an amount are
// passed over.
QSet<qint64> CaixaController::movementsAlike(const QList<CaixaTransacaoModel>& list,
                                             const QString& tipo, const QString& descricao,
                                             qint64 cents) {
    QSet<qint64> ids;
    for (const CaixaTransacaoModel& t : list)
        if (t.id && t.tipo == tipo && t.descricao == descricao && t.valor &&
            std::llround(*t.valor * 100) == cents)
            ids.insert(*t.id);
    return ids;
}

QCoro::Task<bool> CaixaController::_registrarMovimento(QString descricao, QString tipo,
                                                       double valor,
                                                       std::optional<qint64> orderId) {
    // With no session known here, the back end is asked once before giving up, as one may have
    // been opened elsewhere.
    if (!_caixaAtivo) co_await verificarCaixaAtivo();
    if (!_caixaAtivo || !_caixaAtivo->id) co_return false;
    setErro(std::nullopt);
    const qint64 cents = std::llround(valor * 100);
    const qint64 sessionId = *_caixaAtivo->id;
    // Taken before anything is sent: these are the equal movements that cannot stem from this
    // attempt.
    QSet<qint64> known = movementsAlike(_transacoes, tipo, descricao, cents);
    if (_failedMovement && _failedMovement->tipo == tipo &&
        _failedMovement->descricao == descricao && _failedMovement->cents == cents &&
        _failedMovement->sessionId == sessionId) {
        // Pressed again after a failure: the first try may be stored, and a second would count
        // the money twice. The session's movements are read before anything is sent.
        const std::optional<QList<CaixaTransacaoModel>> list =
            co_await _service.getTransacoes(sessionId);
        if (!list) {
            setErro(QStringLiteral("Falha ao registrar movimentação no backend (ver logs da API)"));
            notify();
            co_return false;
        }
        const QSet<qint64> now = movementsAlike(*list, tipo, descricao, cents);
        // Say movement 7 was known before the failed try. If the list now holds 7 and 9, then 9 is
        // that try, stored after all, and it is reported as a success without sending again. If it
        // holds just 7, nothing was stored and the movement is sent.
        if (!(now - _failedMovement->known).isEmpty()) {
            _failedMovement.reset();
            if (_caixaAtivo && _caixaAtivo->id == sessionId) _transacoes = *list;
            notify();
            printMovimento(descricao, tipo, valor);
            co_return true;
        }
        // The list just read is fresher than the local one, so a further failure is measured
        // against it.
        known = now;
    }
    Json movimento = Json::object();
    movimento["caixa_session_id"] = *_caixaAtivo->id;
    movimento["tipo"] = json::toStd(tipo);
    movimento["metodo_pagamento"] = "dinheiro";
    movimento["valor"] = valor;
    movimento["descricao"] = json::toStd(descricao);
    if (orderId) movimento["order_id"] = *orderId;
    const std::optional<CaixaTransacaoModel> stored =
        co_await _service.registrarTransacao(std::move(movimento));
    if (!stored) {
        // An empty answer does not tell whether the movement was stored. Kind, description, cents
        // and session identify the retry; changing any of them makes it a new movement, sent
        // without this comparison.
        _failedMovement = FailedMovement{tipo, descricao, cents, sessionId, known};
        setErro(QStringLiteral("Falha ao registrar movimentação no backend (ver logs da API)"));
        notify();
        co_return false;
    }
    _failedMovement.reset();
    // Put in front because the list runs newest first.
    _transacoes.prepend(*stored);
    notify();
    printMovimento(descricao, tipo, valor);
    co_return true;
}

void CaixaController::printMovimento(const QString& descricao, const QString& tipo, double valor) {
    CaixaPrinting* printing = _deps.printing ? _deps.printing() : nullptr;
    if (!printing) return;
    const QString tipoLabel = tipo == QLatin1String("suprimento") ? QStringLiteral("Suprimento")
                                                                  : QStringLiteral("Sangria");
    // The receipt is a courtesy: the movement is stored whatever the printer does.
    runDetached(
        [](CaixaPrinting* p, QString dataHora, QString descricao, QString tipoLabel,
           double valor) -> QCoro::Task<> {
            // The values come in as parameters because a coroutine copies those into its frame,
            // while lambda captures would vanish with the temporary lambda before the printing
            // ends.
            co_await p->printCaixaMovimento(std::move(dataHora), std::move(descricao),
                                            QStringLiteral("Dinheiro"), std::move(tipoLabel), valor,
                                            true);
        }(printing, _formatarDataHoraAgora(), descricao, tipoLabel, valor),
        QStringLiteral("Comprovante de movimentação de caixa"));
}

QString CaixaController::_formatarDataHoraAgora() {
    // The C locale keeps the receipt's format independent of the language set on the computer.
    return QLocale::c().toString(Clock::now(), QStringLiteral("dd/MM/yyyy HH:mm"));
}

QCoro::Task<bool> CaixaController::excluirTransacao(qint64 id) {
    const bool deleted = co_await _service.excluirTransacao(id);
    if (!deleted) co_return false;
    // Removed locally before the reload, so the movement disappears at once and stays away even if
    // the reload fails.
    _transacoes.removeIf([id](const CaixaTransacaoModel& t) { return t.id == id; });
    notify();
    co_await carregarTransacoes();
    co_return true;
}

QCoro::Task<> CaixaController::printSaleAfterPaymentView(std::function<bool()> pageShown) {
    // Copied before the delay, so a later sale or a cleared cart cannot change which order is
    // printed.
    const std::optional<qint64> orderId = _ultimaVendaOrderId;
    if (!orderId) co_return;
    SaleFinishing* finishing = _deps.saleFinishing ? _deps.saleFinishing() : nullptr;
    co_await QCoro::sleepFor(std::chrono::milliseconds(_options.printAfterPaymentViewMs));
    // The page's state goes into the trace only; the sale is finalized whether or not the page
    // still stands. An empty function is traced as false.
    caixaTrace(
        QStringLiteral("[FINALIZAR] Depois do delay de 350ms — mounted (tela de pagamento): ") +
        (pageShown && pageShown() ? QStringLiteral("true") : QStringLiteral("false")));
    if (!finishing) co_return;
    QCoro::Task<> finalizing = finishing->finalizeSaleWithFeedback(*orderId, true);
    co_await std::move(finalizing);
}
