#pragma once

#include <QWidget>

#include "interface/caixa_exclusao_prompts.h"

class QPushButton;
class QTextEdit;

// The deletion's questions as dialogs on the navigator.
class CaixaExclusaoDialogs final : public CaixaExclusaoPrompts {
public:
    QCoro::Task<bool> confirmarExclusao(QString nome) override;
    QCoro::Task<std::optional<QString>> perguntarCancelamentoVenda(double valor, QString titulo,
                                                                   bool temNota) override;
    QCoro::Task<std::optional<QString>> pedirJustificativa() override;

    // The sale dialog's text: the sale's value leaves the register with its movements.
    static QString textoCancelamento(double valor, const QString& titulo, bool temNota);
};

// "Cancelar venda?": answers "venda_fiscal", "venda", or nothing for "Voltar".
class CaixaCancelarVendaDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaCancelarVendaDialog)

public:
    CaixaCancelarVendaDialog(double valor, const QString& titulo, bool temNota,
                             QWidget* parent = nullptr);
    ~CaixaCancelarVendaDialog() override;
};

// "Cancelar nota fiscal": the justification, accepted from 15 characters once trimmed.
class CaixaJustificativaDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaJustificativaDialog)

public:
    static constexpr int minimo = 15;
    explicit CaixaJustificativaDialog(QWidget* parent = nullptr);
    ~CaixaJustificativaDialog() override;

private:
    QTextEdit* _texto = nullptr;
    QPushButton* _confirmar = nullptr;
};
