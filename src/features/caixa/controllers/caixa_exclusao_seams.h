#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

// The neighbours a sale's deletion reaches. Fiscal documents and the sale cancellation are
// registered by their own features; where one is missing the deletion behaves as when that
// neighbour fails (no cancellable document, an order that cannot be cancelled).

class CaixaFiscalCancellation {
public:
    virtual ~CaixaFiscalCancellation() = default;
    // Whether the order has an authorised document that can still be cancelled.
    virtual QCoro::Task<bool> temNotaCancelavel(qint64 orderId) = 0;
    // None when the document was cancelled, else the reason it was not.
    virtual QCoro::Task<std::optional<QString>> cancelar(qint64 orderId, QString justificativa) = 0;
};

class CaixaSaleCancellation {
public:
    virtual ~CaixaSaleCancellation() = default;
    // Records the refund withdrawal when the amount is above 0, cancels the order and voids its
    // commission and service fee; false when the refund or the order's cancellation failed.
    virtual QCoro::Task<bool> cancelarVendaDoPedido(qint64 orderId, QString motivo, QString label,
                                                    double valorEstorno) = 0;
};

// The questions a deletion asks the user. The movements screen registers dialogs; tests answer
// them from a script.
class CaixaExclusaoPrompts {
public:
    virtual ~CaixaExclusaoPrompts() = default;
    // "Excluir movimento?" for a top-up or withdrawal.
    virtual QCoro::Task<bool> confirmarExclusao(QString nome) = 0;
    // "venda_fiscal", "venda", or none for "Voltar".
    virtual QCoro::Task<std::optional<QString>> perguntarCancelamentoVenda(double valor,
                                                                          QString titulo,
                                                                          bool temNota) = 0;
    // The trimmed justification, at least 15 characters; none when the user went back.
    virtual QCoro::Task<std::optional<QString>> pedirJustificativa() = 0;
};
