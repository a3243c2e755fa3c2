/*
 * Turns one movement block into the text and labels of its receipt. buildShareText writes the
 * receipt line by line, and shareRequest wraps that text with a subject and a file name.
 */
#include "features/caixa/helpers/caixa_movimento_info.h"

#include "features/caixa/helpers/caixa_movimentos.h"
#include "helper/text/price_converter.h"

std::optional<qint64> CaixaMovimentoInfo::resolvedOrderId() const {
    // The stored id wins; without it a title such as "Venda PDV #42" still gives 42.
    if (orderId) return orderId;
    return CaixaMovimentos::orderIdFromTitle(titulo);
}

QString CaixaMovimentoInfo::buildShareText() const {
    QString text = titulo + QLatin1Char('\n');
    if (!dataHora.isEmpty()) text += QStringLiteral("Data: ") + dataHora + QLatin1Char('\n');
    // Items replace the description, which is written only when there are none and it differs from
    // the title already on the first line.
    if (!itensLinhas.isEmpty()) {
        text += QStringLiteral("Itens:\n");
        for (const QString& linha : itensLinhas) text += linha + QLatin1Char('\n');
    } else if (!descricao.isEmpty() && descricao != titulo) {
        text += QStringLiteral("Descrição: ") + descricao + QLatin1Char('\n');
    }
    // The list of payments wins over formaPagamento, so a receipt never shows both.
    if (!pagamentos.empty()) {
        text += QStringLiteral("Pagamentos:\n");
        for (const auto& [metodo, valorMetodo] : pagamentos)
            text += QStringLiteral("  ") + CaixaMovimentos::metodoLabel(metodo) +
                    QStringLiteral(": ") + PriceConverter::convertPrice(valorMetodo) +
                    QLatin1Char('\n');
    } else if (formaPagamento) {
        text += QStringLiteral("Pagamento: ") + CaixaMovimentos::metodoLabel(*formaPagamento) +
                QLatin1Char('\n');
    }
    text += QStringLiteral("Total: ") + PriceConverter::convertPrice(valor) + QLatin1Char('\n');
    return text;
}

ShareRequest CaixaMovimentoInfo::shareRequest() const {
    QString fileName = QStringLiteral("comprovante_caixa");
    // Ids 57 and 58 give "comprovante_caixa_57.txt"; with no ids the name has no number.
    if (!transacaoIds.isEmpty())
        fileName += QLatin1Char('_') + QString::number(transacaoIds.first());
    return ShareRequest{buildShareText(), titulo, fileName + QStringLiteral(".txt")};
}

std::optional<QString> CaixaMovimentoInfo::metodoDoComprovante() const {
    if (formaPagamento) return CaixaMovimentos::metodoLabel(*formaPagamento);
    // Two or more payments answer none, since no single method describes them.
    if (pagamentos.size() == 1) return CaixaMovimentos::metodoLabel(pagamentos.begin()->first);
    return std::nullopt;
}

QStringList caixaItensLinhas(const QList<CaixaItemModel>& itens) {
    QStringList out;
    // Absent fields do not drop the item: the quantity and subtotal become 0 and the name "-".
    for (const CaixaItemModel& item : itens)
        out.append(QStringLiteral("  ") + QString::number(item.quantidade.value_or(0)) +
                   QStringLiteral("× ") + item.nome.value_or(QStringLiteral("-")) +
                   QStringLiteral("  ") + PriceConverter::convertPrice(item.subtotal.value_or(0)));
    return out;
}
