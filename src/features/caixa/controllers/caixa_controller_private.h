#pragma once

#include <QSet>
#include <QString>

#include <optional>

#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/controllers/caixa_sale_seams.h"
#include "util/json.h"

// A counter-sale registration that has started: what was already stored for it, so that a retry
// of the same sale sends only what did not succeed. It belongs to one sale, named by the split,
// the cart and the customer it was made for; another sale starts a registration of its own.
struct CaixaController::VendaEmAndamento final {
    // The split, the cart's items and the customer, as the first attempt saw them.
    Json fingerprint;
    QString descricao;
    // The split by method with the fitted amounts, cash last.
    CaixaPagamentos split;
    double troco = 0;
    // The POS order step is over: created, or given up once a movement went out without it.
    bool orderDone = false;
    std::optional<qint64> orderId;
    // The POS order went out and no answer came: the back end may hold it. What it sent, for
    // the retry to look for it before placing another.
    std::optional<PosOrderTrace> unansweredOrder;
    bool creditDone = false;
    // The credit sale went out and did not come back booked: the account may hold it.
    bool creditSent = false;
    QSet<QString> movimentosGravados;
    // A retry, not the first attempt: only then can the back end hold a movement of this sale.
    bool tried = false;
    // The session's movements with this description before the sale was first sent: another
    // PC's sale registered in the same millisecond, never this one's.
    QSet<qint64> othersAlike;
};
