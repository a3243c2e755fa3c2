/*
 * Builds what the customer receives for a fiscal document and passes it to the platform's share
 * sheet, as a short text or as the XML. Both share methods first make sure there is content,
 * telling the user in a snackbar when there is none, then ask the dependencies for the sheet and
 * stop silently without one. The coroutines take their arguments by value, so these stay valid
 * while an await is pending.
 */
#include "features/printer/controllers/finalizacao_venda_share.h"

#include <QStringList>

#include "helper/alerts/snackbar.h"
#include "helper/text/price_converter.h"
#include "platform/share_sheet.h"

namespace {

void showUnavailable(const QString& message) {
    AppSnackbarRequest request;
    request.title = QStringLiteral("Indisponível");
    request.message = message;
    showAppSnackbar(request);
}

// An absent and an empty value are treated alike, so the summary never shows a label with nothing
// after it.
void addWhenPresent(QStringList& lines, const QString& label, const std::optional<QString>& value) {
    if (value && !value->isEmpty()) lines.append(label + *value);
}

}  // namespace

QString FinalizacaoVendaShare::resumo(const FiscalDocumentStatus& status, qint64 orderId,
                                      double total) {
    // For order 12 with only a protocol present, the result has three lines: the title ending in
    // #12, the amount and the protocol.
    QStringList lines{QStringLiteral("Nota Fiscal - Pedido #") + QString::number(orderId),
                      QStringLiteral("Valor: ") + PriceConverter::convertPrice(total)};
    addWhenPresent(lines, QStringLiteral("Chave de Acesso: "), status.chaveAcesso);
    addWhenPresent(lines, QStringLiteral("Protocolo: "), status.protocolo);
    addWhenPresent(lines, QStringLiteral("Consulte em: "), status.qrCodeUrl);
    return lines.join(QLatin1Char('\n'));
}

QCoro::Task<> FinalizacaoVendaShare::compartilharResumo(std::optional<FiscalDocumentStatus> status,
                                                        qint64 orderId, double total) {
    if (!status) {
        showUnavailable(QStringLiteral("Dados da nota ainda não disponíveis."));
        co_return;
    }
    ShareSheet* sheet = _deps.shareSheet ? _deps.shareSheet() : nullptr;
    if (!sheet) co_return;
    const QString id = QString::number(orderId);
    // Named, not a braced temporary: GCC 12 destroys a temporary argument of an awaited
    // coroutine twice.
    ShareRequest request{resumo(*status, orderId, total),
                         QStringLiteral("Nota fiscal - Pedido #") + id,
                         QStringLiteral("nota_pedido_") + id + QStringLiteral(".txt")};
    co_await sheet->share(std::move(request));
}

QCoro::Task<> FinalizacaoVendaShare::compartilharXml(qint64 orderId) {
    // The try spans both the fetch and the share, so a std::exception from either ends as a
    // snackbar and does not reach the awaiting caller.
    try {
        std::optional<QString> xml;
        // An unset function leaves xml empty, which gives the same message as an order without
        // XML.
        if (_deps.xmlDoPedido) xml = co_await _deps.xmlDoPedido(orderId);
        if (!xml) {
            showUnavailable(QStringLiteral("Ainda não há XML pra essa nota."));
            co_return;
        }
        ShareSheet* sheet = _deps.shareSheet ? _deps.shareSheet() : nullptr;
        if (!sheet) co_return;
        const QString id = QString::number(orderId);
        ShareRequest request{*xml, QStringLiteral("XML - Pedido #") + id,
                             QStringLiteral("nfce_pedido_") + id + QStringLiteral(".xml")};
        co_await sheet->share(std::move(request));
    } catch (const std::exception& error) {
        AppSnackbarRequest request;
        request.title = QStringLiteral("Erro");
        request.message = QStringLiteral("Não foi possível compartilhar o XML: ") +
                          QString::fromUtf8(error.what());
        showAppSnackbar(request);
    }
}
