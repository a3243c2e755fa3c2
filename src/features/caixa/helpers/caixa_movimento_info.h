#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <tsl/ordered_map.h>

#include "features/caixa/domain/models/caixa_item_model.h"
#include "platform/share_sheet.h"

// What the print, share and delete row of one movement block is given.
struct CaixaMovimentoInfo final {
    QList<qint64> transacaoIds;
    bool isVenda = false;
    QString titulo;
    QString descricao;
    QString dataHora;
    double valor = 0;
    std::optional<QString> formaPagamento;
    tsl::ordered_map<QString, double> pagamentos;
    QStringList itensLinhas;
    QString tipoLabel;
    std::optional<qint64> orderId;
    bool caixaAberto = true;
    bool podeExcluir = true;
    std::function<void()> aoExcluir;

    // The given order id, else the digits after "#" in the title.
    std::optional<qint64> resolvedOrderId() const;
    // The plain-text receipt handed to the share sheet.
    QString buildShareText() const;
    // The receipt with the title as its subject, saved under the first movement's id.
    ShareRequest shareRequest() const;
    // The method of a single movement's receipt: its own, else the only one of its payments.
    std::optional<QString> metodoDoComprovante() const;
};

// "  2× Coxinha  R$ 9,00": one line per sold item, as the share text lists them.
QStringList caixaItensLinhas(const QList<CaixaItemModel>& itens);
