/*
 * Takes one card charge from its start request to an outcome, with the status text as its state.
 * An accepted start sets off a repeating poll and a single overall timeout; the poll's answers
 * move the status on. Approval, cancelling and closing all pass through end(), which emits
 * finished once. A failed charge or a timeout does not end the session: it stays open with its
 * message until close() or cancel() is called.
 */
#include "features/payment/controllers/pinpdv_charge_session.h"

#include <QPointer>

#include "features/payment/controllers/pinpdv_controller.h"
#include "helper/get_di.h"
#include "helper/runtime/detached_task.h"
#include "platform/audio_player.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

const QString clickSound = QStringLiteral("notification.mp3");
const QString alertSound = QStringLiteral("payment_request_alert.wav");

bool isFailedStatus(const QString& s) {
    return s == QStringLiteral("negada") || s == QStringLiteral("cancelada") ||
           s == QStringLiteral("erro");
}

}  // namespace

QString pinpdvDefaultMessage(const QString& status) {
    if (status == QStringLiteral("negada")) return QStringLiteral("Pagamento não aprovado.");
    if (status == QStringLiteral("cancelada")) return QStringLiteral("Pagamento cancelado.");
    return QStringLiteral("Falha no pagamento.");
}

// The timers are only set up here; they start once the terminal has accepted the charge.
PinpdvChargeSession::PinpdvChargeSession(PinpdvController& terminal, PinpdvChargeRequest request,
                                         PinpdvChargeOptions options, QObject* parent)
    : QObject(parent), _terminal(terminal), _request(std::move(request)), _options(options) {
    _poll.setInterval(_options.pollMs);
    _timeout.setSingleShot(true);
    _timeout.setInterval(_options.timeoutMs);
    // Each tick launches its own query, so a slow answer can overlap the next one. That is why
    // _checar checks the state again after its wait.
    connect(&_poll, &QTimer::timeout, this,
            [this] { runDetached(_checar(), QStringLiteral("consulta da cobrança no cartão")); });
    connect(&_timeout, &QTimer::timeout, this, &PinpdvChargeSession::onTimeout);
}

PinpdvChargeSession::~PinpdvChargeSession() = default;

bool PinpdvChargeSession::isFailed() const {
    return isFailedStatus(_status);
}

// The initial "iniciando" is neither pending nor failed.
bool PinpdvChargeSession::isPending() const {
    return _status == QStringLiteral("aguardando") || _status == QStringLiteral("processando");
}

QString PinpdvChargeSession::title() const {
    if (_status == QStringLiteral("negada")) return QStringLiteral("Pagamento não aprovado");
    if (_status == QStringLiteral("cancelada")) return QStringLiteral("Pagamento cancelado");
    if (_status == QStringLiteral("erro")) return QStringLiteral("Erro");
    return QStringLiteral("Aguardando cartão na maquininha");
}

QString PinpdvChargeSession::hint() const {
    if (isFailed()) return _mensagem.value_or(QString());
    if (_status == QStringLiteral("processando")) return QStringLiteral("Processando…");
    return QStringLiteral("Peça pro cliente inserir, aproximar ou passar o cartão.");
}

void PinpdvChargeSession::start() {
    if (_started || _closed) return;
    // Set before the coroutine runs and never cleared, so a failed start cannot be repeated in
    // this session; another try needs a new one.
    _started = true;
    runDetached(_iniciar(), QStringLiteral("início da cobrança no cartão"));
}

QCoro::Task<> PinpdvChargeSession::_iniciar() {
    QPointer<PinpdvChargeSession> self(this);
    PinpdvStartAnswer answer;
    try {
        answer = co_await _terminal.repository().startCharge(_request.valor, _request.tipoPagamento,
                                                             _request.parcelas, _request.descricao);
    } catch (...) {
        answer = {};
    }
    // The session may have been destroyed, or closed by a cancel, while the start was on its way.
    // Such an answer is not noted on the terminal either.
    if (!self || _closed) co_return;
    _terminal.noteStartAnswer(answer);
    if (answer.accepted) {
        _identificador = answer.identificador;
        _status = QStringLiteral("aguardando");
        // The limit counts from the accepted start, not from the press. With the defaults of
        // 180000 and 2000 ms that leaves room for about 90 polls.
        _timeout.start();
        _poll.start();
    } else {
        _status = QStringLiteral("erro");
        // A message that is present but empty gets the general text as well.
        _mensagem = answer.errorMessage && !answer.errorMessage->isEmpty()
                        ? *answer.errorMessage
                        : QStringLiteral("Não foi possível iniciar o pagamento.");
    }
    Q_EMIT changed();
}

QCoro::Task<> PinpdvChargeSession::_checar() {
    if (!_identificador || _closed) co_return;
    QPointer<PinpdvChargeSession> self(this);
    std::optional<Json> body;
    try {
        body = co_await _terminal.repository().chargeStatus(*_identificador);
    } catch (...) {
        // A query that throws counts as no news: the status stays and the next tick asks again.
        co_return;
    }
    // A late answer, one after the outcome came or one while a forced cancel is under way
    // changes nothing.
    if (!self || _closed || _cancelando || !body || isFailed()) co_return;
    const JsonReader reader(*body);
    const QString s = reader.asText("status").value_or(QString());
    if (s == QStringLiteral("aprovada")) {
        stopTimers();
        play(clickSound);
        PinpdvChargeResult result;
        // Falls back to the requested amount when the answer carries none.
        result.valor = reader.numberOrText("valor").value_or(_request.valor);
        result.nsu = reader.asText("nsu");
        result.bandeira = reader.asText("bandeira");
        // Goes straight to finished without changed(), and _status never takes the value
        // "aprovada".
        end(result);
        co_return;
    }
    // The outcome stays on display: polling stops and the message is kept, but finished is not
    // emitted here.
    if (isFailedStatus(s)) {
        stopTimers();
        play(alertSound);
        _status = s;
        const std::optional<QString> message = reader.asText("mensagem");
        _mensagem = message ? *message : pinpdvDefaultMessage(s);
    } else if (!s.isEmpty()) {
        _status = s;
    }
    Q_EMIT changed();
}

// Ends the waiting without sending a cancel to the terminal. A status that has already failed is
// left alone, so its message is not replaced.
void PinpdvChargeSession::onTimeout() {
    if (_closed || !isPending()) return;
    _poll.stop();
    _status = QStringLiteral("erro");
    _mensagem = QStringLiteral("Tempo esgotado. Cancele na maquininha se necessário.");
    Q_EMIT changed();
}

void PinpdvChargeSession::cancel() {
    if (_closed || _cancelando) return;
    // Turns away a second cancel and makes _checar ignore a poll answer that is still under way.
    _cancelando = true;
    _poll.stop();
    Q_EMIT changed();
    runDetached(_cancelar(), QStringLiteral("cancelamento da cobrança no cartão"));
}

QCoro::Task<> PinpdvChargeSession::_cancelar() {
    QPointer<PinpdvChargeSession> self(this);
    if (_identificador) {
        // A copy in the coroutine, so the call does not depend on a member of a session that may
        // be destroyed meanwhile.
        const QString id = *_identificador;
        try {
            co_await _terminal.repository().cancelCharge(id);
        } catch (...) {
            // The dialog closes all the same.
        }
        // Needed only on this path: without an id nothing was awaited and the session is still
        // there.
        if (!self) co_return;
    }
    end(std::nullopt);
}

// Sends nothing to the terminal, unlike cancel().
void PinpdvChargeSession::close() {
    end(std::nullopt);
}

void PinpdvChargeSession::stopTimers() {
    _poll.stop();
    _timeout.stop();
}

void PinpdvChargeSession::end(std::optional<PinpdvChargeResult> result) {
    if (_closed) return;
    // Set before the signal, so a slot that calls close() in response returns at once and finished
    // is not emitted twice.
    _closed = true;
    stopTimers();
    Q_EMIT finished(std::move(result));
}

void PinpdvChargeSession::play(const QString& asset) {
    // The player is created at the first sound and then reused. Without a factory the charge goes
    // on silently.
    if (!_player)
        if (auto* factory = Get::tryFind<AudioPlayerFactory>()) _player = factory->create();
    if (_player) _player->play(asset);
}
