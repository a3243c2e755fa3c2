/*
 * Edits the fiscal codes of one pending document's products, writes the changed ones and can then
 * ask for the document to be issued again. load fills one entry per product, the setters change
 * those entries, and salvarAlteracoes compares them with the loaded items to find what to send.
 * reemitir always saves first and stops if the save does not succeed. Every request holds a shared
 * pointer to the editor while it waits, so the editor must be owned by a shared_ptr before any of
 * them starts.
 */
#include "features/fiscal/controllers/fiscal_pending_document_editor.h"

#include "features/fiscal/domain/services/fiscal_pending_document_service_interface.h"
#include "features/fiscal/domain/services/fiscal_report_service_interface.h"
#include "features/fiscal/domain/services/ncm_verification_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "util/ncm_input_formatter.h"

std::optional<FiscalPendingCodeUpdate> pendingCodesToSend(
    const FiscalPendingDocumentItemModel& item, const FiscalPendingCodeEntry& entry) {
    FiscalPendingCodeUpdate update;
    QString ncm = entry.ncmText.trimmed();
    ncm.remove(QLatin1Char('.'));
    // The typed text loses its mask before the comparison: "6109.10.00" becomes "61091000", and if
    // the item already has that code nothing is sent. An emptied field also sends nothing, so it
    // leaves the product's code as it was.
    if (!ncm.isEmpty() && ncm != item.ncm.value_or(QString())) update.ncm = ncm;
    if (entry.cfop && entry.cfop != item.cfop) update.cfop = entry.cfop;
    if (entry.csosn && entry.csosn != item.csosnCst) update.csosn = entry.csosn;
    if (!update.ncm && !update.cfop && !update.csosn) return std::nullopt;
    return update;
}

FiscalPendingDocumentEditor::FiscalPendingDocumentEditor(qint64 id,
                                                         FiscalPendingDocumentEditorDeps deps)
    : _id(id), _deps(deps) {}

FiscalPendingDocumentEditor::~FiscalPendingDocumentEditor() = default;

qint64 FiscalPendingDocumentEditor::productKey(const FiscalPendingDocumentItemModel& item) {
    // Items without a product all share the entry under 0, which salvarAlteracoes does not send.
    return item.produtoId.value_or(0);
}

void FiscalPendingDocumentEditor::setNcmText(qint64 key, const QString& text) {
    _entries[key].ncmText = text;
}

void FiscalPendingDocumentEditor::setCfop(qint64 key, const QString& code) {
    _entries[key].cfop = code;
}

void FiscalPendingDocumentEditor::setCsosn(qint64 key, const QString& code) {
    _entries[key].csosn = code;
}

void FiscalPendingDocumentEditor::closed() {
    _closed = true;
    // Dropping the callback turns changed() into a no-op and releases whatever the callback had
    // captured.
    _onChange = nullptr;
}

void FiscalPendingDocumentEditor::changed() {
    if (_onChange) _onChange();
}

QCoro::Task<> FiscalPendingDocumentEditor::load() {
    // The copy lives in the coroutine's frame, so the editor survives the wait even if the page
    // lets go of it meanwhile.
    const std::shared_ptr<FiscalPendingDocumentEditor> keep = shared_from_this();
    _loading = true;
    changed();
    std::optional<FiscalPendingDocumentDetailModel> answer;
    if (_deps.documents) answer = co_await _deps.documents->getDetail(_id);
    if (_closed) co_return;
    _detail = std::move(answer);
    _loading = false;
    // Loading again discards edits that were not saved; after a failed load no entries remain.
    _entries.clear();
    if (_detail) {
        // A later item of the same product overwrites an earlier one.
        for (const FiscalPendingDocumentItemModel& item : _detail->itens)
            _entries[productKey(item)] =
                FiscalPendingCodeEntry{item.ncm ? NcmInputFormatter::format(*item.ncm) : QString(),
                                       item.cfop, item.csosnCst};
    }
    changed();
}

QCoro::Task<bool> FiscalPendingDocumentEditor::salvarAlteracoes() {
    const std::shared_ptr<FiscalPendingDocumentEditor> keep = shared_from_this();
    _saving = true;
    changed();
    const qsizetype count = _detail ? _detail->itens.size() : 0;
    for (qsizetype i = 0; i < count; ++i) {
        const FiscalPendingDocumentItemModel item = _detail->itens.at(i);
        if (!item.produtoId) continue;
        // Each item is compared on its own with its product's shared entry, so two items of one
        // product can both send the same change. A product without an entry gets an empty one,
        // which yields no update.
        const std::optional<FiscalPendingCodeUpdate> update =
            pendingCodesToSend(item, _entries.value(*item.produtoId));
        if (!update) continue;
        bool ok = false;
        if (_deps.codes) {
            QList<qint64> ids;
            ids.append(*item.produtoId);
            ok = co_await _deps.codes->bulkUpdateCodes(std::move(ids), update->ncm, update->cfop,
                                                       update->csosn);
        }
        if (!ok) {
            // What went through before stays saved; the rest is not sent.
            _saving = false;
            changed();
            showCustomSnackBar(QStringLiteral("Não foi possível salvar os dados fiscais de \"") +
                               item.nome + QStringLiteral("\"."));
            co_return false;
        }
        // The next save compares against what the product has now.
        FiscalPendingDocumentItemModel& saved = _detail->itens[i];
        // Only the codes that were sent are copied back. If a later product is refused, the next
        // save therefore skips this item unless its entry is edited again.
        if (update->ncm) saved.ncm = update->ncm;
        if (update->cfop) saved.cfop = update->cfop;
        if (update->csosn) saved.csosnCst = update->csosn;
    }
    // Closing the page does not cut the loop short: the remaining products are still sent. The
    // false answer then keeps salvar from showing its success message and reemitir from going on.
    if (_closed) co_return false;
    _saving = false;
    changed();
    co_return true;
}

QCoro::Task<bool> FiscalPendingDocumentEditor::salvar() {
    const std::shared_ptr<FiscalPendingDocumentEditor> keep = shared_from_this();
    const bool saved = co_await salvarAlteracoes();
    if (saved) showCustomSnackBar(QStringLiteral("Dados fiscais salvos."), false);
    co_return saved;
}

QCoro::Task<FiscalPendingDocumentEditor::Reissue> FiscalPendingDocumentEditor::reemitir() {
    const std::shared_ptr<FiscalPendingDocumentEditor> keep = shared_from_this();
    if (!_detail) co_return Reissue::nothingLoaded;
    // A false answer covers both a refused save and a closed page, and _closed tells them apart.
    if (!co_await salvarAlteracoes()) co_return _closed ? Reissue::closed : Reissue::saveFailed;
    _reissuing = true;
    changed();
    const qint64 orderId = _detail->document.orderId;
    // Without a report service the wait is skipped and the result is a refusal. Acceptance means
    // only that the request was taken, not that the document has been issued.
    const bool accepted = _deps.report && co_await _deps.report->reemitir(orderId);
    if (_closed) co_return Reissue::closed;
    _reissuing = false;
    changed();
    if (!accepted) {
        showCustomSnackBar(
            QStringLiteral("Não foi possível solicitar a reemissão. Tente novamente."));
        co_return Reissue::refused;
    }
    showCustomSnackBar(
        QStringLiteral("Reemissão solicitada. A nota deve ficar pronta em instantes."), false);
    co_return Reissue::accepted;
}
