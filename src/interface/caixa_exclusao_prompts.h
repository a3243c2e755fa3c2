#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// The questions the deletion of a cash-register movement asks the user. The cash register's
// routes register its dialogs; tests answer them from a script.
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
