/*
 * Carries out what the user can do with one fiscal document: load its XML, copy or share it,
 * reprint its fiscal block, cancel it, and retry a sale reversal that is still pending. Loading,
 * reprinting and cancelling share one pattern: set a flag, call refresh(), wait, clear the flag
 * and refresh again. The flags and the cancellation object hold the state, and refresh() alone
 * turns them into what the widgets show. It needs the header and the XML card to be built first.
 * Messages to the user go out as snackbars.
 */
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <exception>

#include "features/fiscal/domain/services/fiscal_report_service_interface.h"
#include "features/fiscal/helpers/fiscal_report_texts.h"
#include "features/fiscal/helpers/fiscal_xml.h"
#include "features/fiscal/screens/fiscal_document_detail_screen.h"
#include "features/fiscal/widgets/fiscal_cancel_dialogs.h"
#include "features/fiscal/widgets/fiscal_option_sheet.h"
#include "features/fiscal/widgets/fiscal_report_widgets.h"
#include "features/print_template/helpers/fiscal_receipt_helper.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/export/export_error.h"
#include "helper/export/export_share_helper.h"
#include "helper/export/report_export.h"
#include "interface/fiscal_document_lookup.h"
#include "interface/sale_finishing.h"
#include "platform/share_sheet.h"
#include "util/money_text.h"

// The document detail's actions. Each re-checks that the screen is still open after every wait.

namespace {

// fromRgba() keeps the alpha byte of the packed number, which the plain QColor constructor would
// drop. A constant with a zero alpha byte would therefore draw nothing.
const QColor green = QColor::fromRgba(FiscalReportTexts::green);
const QColor red = QColor::fromRgba(FiscalReportTexts::red);

// Snackbar with its own background and white text, used where the colour tells success from
// failure. Neutral messages call showAppSnackbar() directly.
void notice(const QString& title, const QString& message, const QColor& background,
            int durationMs = 3000) {
    AppSnackbarRequest request;
    request.title = title;
    request.message = message;
    request.backgroundColor = background;
    request.colorText = QColor(Qt::white);
    request.durationMs = durationMs;
    showAppSnackbar(request);
}

}  // namespace

// Works everything out from the current flags and never from what was shown before, so it can be
// called at any time and as often as needed. Call it after each change to a flag, to _xml or to
// the cancellation.
void FiscalDocumentDetailScreen::refresh() {
    const bool cancelled = _cancellation->documentCancelled();
    if (cancelled) {
        _status->set(QStringLiteral("Cancelada"), red);
    } else {
        // A cancellation made here is tested first because _item keeps the status it was opened
        // with. Otherwise authorised is green, failed is red and any other status is grey.
        _status->set(_item.statusLabel(), _item.isAutorizada() ? QColor::fromRgba(0xFF388E3C)
                                          : _item.isFalha()    ? red
                                                               : QColor::fromRgba(0xFF757575));
    }
    _cancelledMark->setVisible(cancelled);
    // The retry needs both halves: the document is already cancelled and its sale is still waiting
    // to be reversed.
    _saleRetry->setVisible(cancelled && _cancellation->salePending());
    // Reprint and cancel are offered only for an authorised sale document. Once it is cancelled
    // here both disappear together.
    _actions->setVisible(!cancelled && !_item.isEntrada() && !_item.isInutilizacao() &&
                         _item.isAutorizada());
    // A disabled button sends no clicks, so a second reprint cannot be started from it while one
    // is running. The cancel button below works the same way.
    _reprint->setEnabled(!_reprinting);
    FiscalDetailParts::showWork(
        _reprint, _reprinting,
        _reprinting ? QStringLiteral("Enviando…") : QStringLiteral("Reimprimir nota fiscal"));
    _cancel->setEnabled(!_cancelling);
    FiscalDetailParts::showWork(
        _cancel, _cancelling,
        _cancelling ? QStringLiteral("Cancelando…") : QStringLiteral("Cancelar nota"));
    _xmlSpinner->setVisible(_xmlLoading);
    // Before the request and while it runs, neither the XML nor the "missing" text is shown. Once
    // it has ended, exactly one of them is.
    const bool answered = _xmlRequested && !_xmlLoading;
    _xmlMissing->setVisible(answered && !_xml);
    _xmlBox->setVisible(answered && _xml.has_value());
    if (_xml) _xmlText->setText(*_xml);
}

// Only text reaches the clipboard; label just begins the message, so "Protocolo" gives "Protocolo
// copiado pra área de transferência."
void FiscalDocumentDetailScreen::copy(const QString& text, const QString& label) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
    showAppSnackbar(QStringLiteral("Copiado"),
                    label + QStringLiteral(" copiado pra área de transferência."));
}

// An incoming document is looked up by its own id, a sale document by its order's id. Without a
// service or an order the answer is empty, while a failing request throws and is left to the
// caller, since loadXml() and shareXml() treat it differently.
QCoro::Task<std::optional<QString>> FiscalDocumentDetailScreen::fetchXml() {
    if (!_deps.service) co_return std::nullopt;
    if (_item.isEntrada()) co_return co_await _deps.service->getXmlEntrada(_item.id);
    if (!_item.orderId) co_return std::nullopt;
    co_return co_await _deps.service->getXml(*_item.orderId);
}

QCoro::Task<> FiscalDocumentDetailScreen::loadXml() {
    // One request per opening, also after a failed one.
    if (_xmlRequested) co_return;
    // Set before the first wait, so a second click during the request already returns above.
    _xmlRequested = true;
    _xmlLoading = true;
    refresh();
    // Lives in the coroutine's frame and turns null when the screen is destroyed. After a wait it
    // must be tested before any member is touched, because this may dangle by then.
    QPointer<FiscalDocumentDetailScreen> self(this);
    std::optional<QString> answer;
    try {
        answer = co_await fetchXml();
    } catch (const std::exception&) {
        // A failure is treated as an empty answer, so the user gets the "not available" text
        // instead of an error.
        answer.reset();
    }
    if (!self) co_return;
    // The formatted text is what is kept, and so also what is shown, copied and shared later.
    if (answer) _xml = prettyPrintFiscalXml(*answer);
    _xmlLoading = false;
    refresh();
}

// Optional values that are missing leave out their whole line. An incoming document with no
// supplier, key, protocol or QR link gives three lines: heading, value and status.
QString FiscalDocumentDetailScreen::summaryText() const {
    QStringList lines;
    if (_item.isEntrada()) {
        lines << QStringLiteral("Nota de Entrada #") + QString::number(_item.id);
        if (_item.supplierName) lines << QStringLiteral("Fornecedor: ") + *_item.supplierName;
    } else {
        lines << QStringLiteral("Nota Fiscal - Pedido #") +
                     (_item.orderId ? QString::number(*_item.orderId) : QString());
    }
    lines << QStringLiteral("Valor: ") + brazilianMoney(_item.valor);
    lines << QStringLiteral("Status: ") + _item.statusLabel();
    // Grouped for reading, unlike the copy button on the screen, which hands over the key as
    // stored.
    if (_item.chaveAcesso && !_item.chaveAcesso->isEmpty())
        lines << QStringLiteral("Chave de Acesso: ") + groupedChave(*_item.chaveAcesso);
    if (_item.protocolo && !_item.protocolo->isEmpty())
        lines << QStringLiteral("Protocolo: ") + *_item.protocolo;
    if (_item.qrCodeUrl && !_item.qrCodeUrl->isEmpty())
        lines << QStringLiteral("Consulte em: ") + *_item.qrCodeUrl;
    return lines.join(QLatin1Char('\n'));
}

// Incoming document 12 gives "nfe_entrada_12" and a sale of order 345 gives "nfce_pedido_345".
// Without an order the number is 0. The callers add ".txt" or ".xml".
QString FiscalDocumentDetailScreen::fileBaseName() const {
    if (_item.isEntrada()) return QStringLiteral("nfe_entrada_") + QString::number(_item.id);
    return QStringLiteral("nfce_pedido_") + QString::number(_item.orderId.value_or(0));
}

QCoro::Task<> FiscalDocumentDetailScreen::showShareOptions() {
    QPointer<FiscalDocumentDetailScreen> self(this);
    QList<FiscalSheetOption> options;
    options.append({QStringLiteral("Resumo (chave, protocolo, link)"), QString()});
    options.append({QStringLiteral("Somente o XML"), QString()});
    const std::optional<int> chosen =
        co_await FiscalOptionSheet::pick(QStringLiteral("fiscalShareSheet"), std::move(options));
    if (!self || !chosen) co_return;
    // The answer is the position in the list above, so the order of the append() calls has to
    // match this test: 0 is the summary, 1 the XML.
    if (*chosen == 0) {
        ShareSheet* sheet = _deps.shareSheet ? _deps.shareSheet() : nullptr;
        if (!sheet) co_return;
        // Named, not a braced temporary: GCC 12 destroys a temporary argument of an awaited
        // coroutine twice.
        ShareRequest request{summaryText(), titulo(), fileBaseName() + QStringLiteral(".txt")};
        co_await sheet->share(std::move(request));
        co_return;
    }
    co_await shareXml();
}

// Reuses the XML already loaded, or fetches it for this share only. The fetched text is not stored
// in _xml, so the XML card still makes its own request. Unlike in loadXml(), a failure is reported
// to the user.
QCoro::Task<> FiscalDocumentDetailScreen::shareXml() {
    QPointer<FiscalDocumentDetailScreen> self(this);
    try {
        std::optional<QString> xml = _xml;
        if (!xml) {
            const std::optional<QString> fetched = co_await fetchXml();
            // Needed because fileBaseName() below reads _item. After the export nothing of the
            // screen is used, so no test follows it.
            if (!self) co_return;
            if (!fetched) {
                showAppSnackbar(QStringLiteral("XML indisponível"),
                                QStringLiteral("Essa nota ainda não tem XML disponível."));
                co_return;
            }
            xml = prettyPrintFiscalXml(*fetched);
        }
        const QString name = fileBaseName() + QStringLiteral(".xml");
        const QString path = ReportExport::writeTemporaryFile(name, xml->toUtf8());
        co_await exportFileToDevice(path, name);
    } catch (const ExportError& error) {
        showAppSnackbar(QStringLiteral("Erro"),
                        QStringLiteral("Não foi possível compartilhar o XML: ") + error.cause());
    } catch (const std::exception& error) {
        showAppSnackbar(QStringLiteral("Erro"),
                        QStringLiteral("Não foi possível compartilhar o XML: ") +
                            QString::fromUtf8(error.what()));
    }
}

// Prints from a freshly looked-up document instead of the values in _item, and only if that lookup
// still says it is authorised. Once _reprinting is set, each return that leaves the screen open
// has to call finish() first, or the button would stay disabled with its spinner on.
QCoro::Task<> FiscalDocumentDetailScreen::reimprimirNota() {
    if (!_item.orderId) co_return;
    QPointer<FiscalDocumentDetailScreen> self(this);
    _reprinting = true;
    refresh();
    // Holds the guarded pointer instead of this, so it can be called after any wait without a test
    // before it.
    const auto finish = [self] {
        if (!self) return;
        self->_reprinting = false;
        self->refresh();
    };
    const std::optional<QString> paper =
        _deps.defaultPrinterPaper ? _deps.defaultPrinterPaper() : std::nullopt;
    if (!paper) {
        showAppSnackbar(QStringLiteral("Impressora"),
                        QStringLiteral("Nenhuma impressora padrão configurada."));
        finish();
        co_return;
    }
    try {
        FiscalDocumentLookup* documents = _deps.documents ? _deps.documents() : nullptr;
        std::optional<FiscalDocumentStatus> document;
        if (documents) document = co_await documents->getByOrderId(*_item.orderId);
        if (!self) co_return;
        if (!document || !document->isAutorizada()) {
            notice(QStringLiteral("Nota não disponível"),
                   QStringLiteral("Não foi possível carregar os dados da nota pra reimpressão."),
                   red);
            finish();
            co_return;
        }
        // "58mm" gives 32, and any other name, such as "80mm", gives 48, so an unknown paper is
        // laid out as the wider one.
        const int width = *paper == QLatin1String("58mm") ? 32 : 48;
        FiscalReceiptData data;
        data.chaveAcesso = document->chaveAcesso;
        data.protocolo = document->protocolo;
        data.urlConsultaChave = document->urlConsultaChave;
        data.qrCodeUrl = document->qrCodeUrl;
        const std::optional<QString> block = FiscalReceiptHelper::buildFiscalBlock(data, width);
        SaleFinishing* printing = _deps.saleFinishing ? _deps.saleFinishing() : nullptr;
        // Evaluated left to right: without a fiscal block or a printing service nothing is awaited
        // and sent is false.
        const bool sent = block && printing && co_await printing->sendRawText(*block);
        if (sent)
            notice(QStringLiteral("Nota enviada"),
                   QStringLiteral("Bloco fiscal enviado pra impressora."), green);
    } catch (const std::exception&) {
        // An unexpected failure only ends the reprint; the printing side reports its own.
    }
    finish();
}

// Asks what to cancel, then for authorisation, then for the justification, and only then cancels.
// Stopping at any of these questions leaves nothing to undo, as no flag has been set yet.
QCoro::Task<> FiscalDocumentDetailScreen::cancelarNota() {
    if (!_item.orderId) co_return;
    QPointer<FiscalDocumentDetailScreen> self(this);
    const std::optional<QString> choice = co_await FiscalCancelDialogs::askWhatToCancel();
    if (!self || !choice) co_return;
    const bool withSale = *choice == FiscalCancelDialogs::documentoVenda;
    if (!co_await _cancellation->authorize()) co_return;
    if (!self) co_return;
    const std::optional<QString> justificativa =
        co_await FiscalCancelDialogs::askJustification(withSale);
    if (!self || !justificativa) co_return;
    _cancelling = true;
    refresh();
    FiscalDocumentCancellation* cancellation = _cancellation.get();
    const FiscalDocumentCancellation::Result result =
        co_await cancellation->cancel(*justificativa, withSale);
    if (!self) co_return;
    // Cleared before the refresh at the end, which then reads the new state from _cancellation and
    // swaps the action buttons for the cancelled mark if the document was cancelled.
    _cancelling = false;
    showCancelResult(result, withSale);
    refresh();
}

// Repeats only the sale's half of a cancellation. It passes true for withSale below, so a success
// is worded as covering the sale too.
QCoro::Task<> FiscalDocumentDetailScreen::retrySale() {
    QPointer<FiscalDocumentDetailScreen> self(this);
    const FiscalDocumentCancellation::Result result = co_await _cancellation->retrySale();
    if (!self) co_return;
    showCancelResult(result, true);
    refresh();
}

// Shared by the first attempt and the retry. An outcome that none of the branches names shows
// nothing.
void FiscalDocumentDetailScreen::showCancelResult(const FiscalDocumentCancellation::Result& result,
                                                  bool withSale) {
    using Outcome = FiscalDocumentCancellation::Outcome;
    if (result.outcome == Outcome::documentRefused) {
        AppSnackbarRequest request;
        request.title = QStringLiteral("Erro ao cancelar");
        request.message = result.error.value_or(QString());
        // Stays for 6 seconds, twice the default of notice(), as the text comes from the result
        // and may be long.
        request.durationMs = 6000;
        showAppSnackbar(request);
    } else if (result.outcome == Outcome::saleFailed) {
        notice(QStringLiteral("Nota cancelada, mas a venda não"),
               QStringLiteral("Nota cancelada na SEFAZ, mas a venda não foi estornada. Tente "
                              "estornar de novo."),
               red);
    } else if (result.outcome == Outcome::done) {
        notice(QStringLiteral("Nota cancelada"),
               withSale ? QStringLiteral("Cancelamento aceito pela SEFAZ e venda "
                                         "cancelada/estornada.")
                        : QStringLiteral("Cancelamento aceito pela SEFAZ."),
               green);
    }
}
