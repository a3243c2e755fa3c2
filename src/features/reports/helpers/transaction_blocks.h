#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include <tsl/ordered_map.h>

#include "features/caixa/domain/models/caixa_item_model.h"
#include "features/caixa/domain/models/caixa_transacao_model.h"

// One entry of the cash transaction report: a sale with all its movements (every payment method
// and, for a counter sale, the change handed back), or a single movement of its own.
struct TxBlock final {
    // "pdv", "mesa", "delivery", "retirada" for sales; "suprimento", "sangria",
    // "venda_cancelada", "outro", or the movement's own kind otherwise.
    QString kind;
    QString title;
    // A sale's grouping key; a movement's description, or "Venda cancelada" for a refund.
    QString subtitle;
    // What the blocks are ordered by; none when no date reads.
    std::optional<QDateTime> ts;
    QString dataHora;
    double total = 0;
    QList<CaixaItemModel> itens;
    // Gross amount received by payment method, in the order the methods were met.
    tsl::ordered_map<QString, double> metodos;
    double troco = 0;
    // Every movement id the block stands for, in the order they were met.
    QList<qint64> ids;
    std::optional<qint64> orderId;
    std::optional<qint64> caixaSessionId;
    std::optional<QString> employeeName;
    // A single movement's method; none for a grouped sale.
    std::optional<QString> metodo;
    bool canceled = false;

    // Sales unfold into their order and load its details; other blocks do not.
    bool isSale() const;

    bool operator==(const TxBlock&) const = default;
};

// How the loaded movements of the report are grouped. The grouping is worked out again from all
// loaded movements at every redraw, so a sale cut by a page boundary joins up once both pages are
// in.
namespace TransactionBlocks {

// Newest first, undated blocks last; the input is left as it is.
QList<TxBlock> _buildBlocks(const QList<CaixaTransacaoModel>& movements);
// An ISO-8601 date, or date and time, as local time; none for no text or one that does not read.
std::optional<QDateTime> _parseTs(const std::optional<QString>& text);
// "dd/MM/yyyy HH:mm"; the text unchanged when it does not read, empty for none.
QString _fmtDataHora(const std::optional<QString>& text);
// A withdrawal whose description begins "troco de" in any case was change handed back.
bool describesChange(const std::optional<QString>& descricao);

}  // namespace TransactionBlocks
