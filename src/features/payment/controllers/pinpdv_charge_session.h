#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "interface/card_terminal_charge.h"

class AudioPlayer;
class PinpdvController;


struct PinpdvChargeRequest final {
    QString descricao;
    int tipoPagamento = 2;  // 2 credit, 3 debit
    int parcelas = 1;
    double valor = 0;
};

struct PinpdvChargeOptions final {
    int pollMs = 2'000;
    int timeoutMs = 180'000;
};

// One charge on the card terminal, from its start to its outcome: the state the charge dialog
// shows. A charge is started once per session, whatever asks again, so one press never charges
// twice; an answer that arrives after the session closed is not followed.
class PinpdvChargeSession final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PinpdvChargeSession)

public:
    PinpdvChargeSession(PinpdvController& terminal, PinpdvChargeRequest request,
                        PinpdvChargeOptions options = {}, QObject* parent = nullptr);
    ~PinpdvChargeSession() override;

    // Sends the start (`_iniciar`); later calls do nothing.
    void start();
    // "Cancelar": stops polling, sends the cancel when the charge has an id, then ends without a
    // result. Before the start has answered it ends at once and sends nothing.
    void cancel();
    // The dialog went away some other way ("Fechar" included): ends without a result.
    void close();

    const PinpdvChargeRequest& request() const { return _request; }
    const QString& status() const { return _status; }
    const std::optional<QString>& identificador() const { return _identificador; }
    const std::optional<QString>& mensagem() const { return _mensagem; }
    bool cancelando() const { return _cancelando; }
    bool isClosed() const { return _closed; }
    // "negada", "cancelada" or "erro": the dialog waits for "Fechar".
    bool isFailed() const;
    // "aguardando" or "processando" (`_pendente`).
    bool isPending() const;

    // The texts of the state, as the dialog shows them.
    QString title() const;
    QString hint() const;

Q_SIGNALS:
    void changed();
    // Once, when the session ends: the approved charge, or none.
    void finished(std::optional<PinpdvChargeResult> result);

private:
    QCoro::Task<> _iniciar();
    QCoro::Task<> _checar();
    QCoro::Task<> _cancelar();
    void onTimeout();
    void stopTimers();
    void end(std::optional<PinpdvChargeResult> result);
    void play(const QString& asset);

    PinpdvController& _terminal;
    PinpdvChargeRequest _request;
    PinpdvChargeOptions _options;
    QString _status = QStringLiteral("iniciando");
    std::optional<QString> _identificador;
    std::optional<QString> _mensagem;
    bool _cancelando = false;
    bool _started = false;
    bool _closed = false;
    QTimer _poll;
    QTimer _timeout;
    std::unique_ptr<AudioPlayer> _player;
};

// The message of a failed outcome that came without one.
QString pinpdvDefaultMessage(const QString& status);
