/*
 * Turns the loaded cash movements into the blocks the report shows. The grouping is left to
 * `CaixaMovimentos::montarBlocos`; each group is then converted by `saleBlock` or `singleBlock`,
 * which move the texts out of it because the grouped list is dropped afterwards. The kind strings
 * tie the parts together: what `saleKind` returns must stay among those `TxBlock::isSale` accepts.
 */
#include "features/reports/helpers/transaction_blocks.h"

#include "features/caixa/helpers/caixa_movimentos.h"

namespace TransactionBlocks {

namespace {

// The prefixes are matched with their case. A key that fits none counts as a counter sale, so a
// grouped sale is left with a kind that `isSale` accepts.
QString saleKind(const QString& key) {
    if (key.startsWith(QLatin1String("Venda PDV"))) return QStringLiteral("pdv");
    if (key.startsWith(QLatin1String("Mesa"))) return QStringLiteral("mesa");
    if (key.startsWith(QLatin1String("Delivery"))) return QStringLiteral("delivery");
    if (key.startsWith(QLatin1String("Retirada"))) return QStringLiteral("retirada");
    return QStringLiteral("pdv");
}

TxBlock saleBlock(CaixaMovimentos::VendaBloco venda, std::optional<QDateTime> ts) {
    TxBlock block;
    block.kind = saleKind(venda.chave);
    block.title = std::move(venda.titulo);
    // Copied, not moved: the key is read again below when the order id has to come from it.
    block.subtitle = venda.chave;
    block.ts = std::move(ts);
    block.dataHora = std::move(venda.dataHora);
    block.total = venda.total;
    block.itens = std::move(venda.itens);
    block.metodos = std::move(venda.pagamentos);
    block.troco = venda.troco;
    block.ids = std::move(venda.transacaoIds);
    // A sale booked without its order id still names it in its description ("Mesa 4 #57").
    block.orderId = venda.orderId ? venda.orderId : CaixaMovimentos::orderIdFromTitle(venda.chave);
    block.caixaSessionId = venda.caixaSessionId;
    block.employeeName = std::move(venda.employeeName);
    block.canceled = venda.cancelada;
    return block;
}

// A movement without a kind is titled with a dash, and a kind not known here is shown as it came.
QString singleTitle(const CaixaTransacaoModel& m) {
    if (!m.tipo) return QStringLiteral("—");
    if (*m.tipo == CaixaMovimentos::tipoSuprimento) return QStringLiteral("Suprimento");
    if (*m.tipo == CaixaMovimentos::tipoSangria)
        return describesChange(m.descricao) ? QStringLiteral("Troco") : QStringLiteral("Sangria");
    return *m.tipo;
}

TxBlock singleBlock(const CaixaTransacaoModel& m, std::optional<QDateTime> ts) {
    TxBlock block;
    // One label decides kind, title and subtitle together: when it is present the block reads as a
    // cancelled sale and the movement's own kind is dropped.
    const std::optional<QString> refund =
        CaixaMovimentos::cancelledOrderRefLabel(m.descricao, m.orderId, m.tipo);
    block.kind = refund ? QStringLiteral("venda_cancelada") : m.tipo.value_or(QStringLiteral("outro"));
    block.title = refund.value_or(singleTitle(m));
    block.subtitle = refund ? QStringLiteral("Venda cancelada") : m.descricao.value_or(QString());
    // The date as _fmtDataHora writes it, from the instant already read of the same text.
    if (m.createdAt) block.dataHora = ts ? CaixaMovimentos::fmtDt(*ts) : *m.createdAt;
    // Moved only after the date text above has read it.
    block.ts = std::move(ts);
    block.total = m.valor.value_or(0);
    // Uses the total set just before, so a movement with a method but no amount still lists that
    // method, with 0.
    if (m.metodoPagamento) block.metodos[*m.metodoPagamento] = block.total;
    block.metodo = m.metodoPagamento;
    if (m.id) block.ids = {*m.id};
    block.orderId = m.orderId;
    block.caixaSessionId = m.caixaSessionId;
    block.employeeName = m.employeeName;
    // A movement without an order status compares unequal and is not cancelled.
    block.canceled = m.orderStatus == QLatin1String("canceled");
    return block;
}

}  // namespace

// The "de" is part of the test: "Troco de R$ 50" is change, a bare "Troco" is not, and neither is
// a missing description.
bool describesChange(const std::optional<QString>& descricao) {
    return descricao.value_or(QString()).toLower().startsWith(QLatin1String("troco de"));
}

QList<TxBlock> _buildBlocks(const QList<CaixaTransacaoModel>& movements) {
    // The cash register's grouping is the report's: the same sales, change rows and order.
    QList<CaixaMovimentos::Bloco> grouped = CaixaMovimentos::montarBlocos(movements);
    QList<TxBlock> blocks;
    blocks.reserve(grouped.size());
    // Taken by mutable reference so its parts can be moved out. A group holding neither a sale nor
    // a movement adds no block, so the result may be shorter than the grouping.
    for (CaixaMovimentos::Bloco& b : grouped) {
        if (b.venda) {
            blocks.append(saleBlock(std::move(*b.venda), std::move(b.timestamp)));
        } else if (b.movimento) {
            blocks.append(singleBlock(*b.movimento, std::move(b.timestamp)));
        }
    }
    return blocks;
}

std::optional<QDateTime> _parseTs(const std::optional<QString>& text) {
    return CaixaMovimentos::parseTs(text);
}

QString _fmtDataHora(const std::optional<QString>& text) {
    return CaixaMovimentos::formatarDataHora(text);
}

}  // namespace TransactionBlocks

// A refund's "venda_cancelada" is not in the list, so it does not unfold as a sale.
bool TxBlock::isSale() const {
    return kind == QLatin1String("mesa") || kind == QLatin1String("delivery") ||
           kind == QLatin1String("pdv") || kind == QLatin1String("retirada");
}
