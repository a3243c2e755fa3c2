#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/fiscal/models/fiscal_pending_document_model.h"

class FiscalPendingDocumentServiceInterface;
class FiscalReportServiceInterface;
class NcmVerificationServiceInterface;

// What one product of a pending document is being given: the NCM as typed (with its mask), the
// CFOP and the CSOSN chosen. Items of the same product share one.
struct FiscalPendingCodeEntry final {
    QString ncmText;
    std::optional<QString> cfop;
    std::optional<QString> csosn;

    bool operator==(const FiscalPendingCodeEntry&) const = default;
};

// The codes one item's product gets written; an unset one is not sent.
struct FiscalPendingCodeUpdate final {
    std::optional<QString> ncm;
    std::optional<QString> cfop;
    std::optional<QString> csosn;

    bool operator==(const FiscalPendingCodeUpdate&) const = default;
};

// What the entry changes against the codes the item was built with; none when nothing changes.
// The NCM goes without its dots, and a code equal to the item's own is not sent again.
std::optional<FiscalPendingCodeUpdate> pendingCodesToSend(
    const FiscalPendingDocumentItemModel& item, const FiscalPendingCodeEntry& entry);

struct FiscalPendingDocumentEditorDeps final {
    FiscalPendingDocumentServiceInterface* documents = nullptr;
    // Missing ones refuse: the codes are not saved, the document is not issued again.
    NcmVerificationServiceInterface* codes = nullptr;
    FiscalReportServiceInterface* report = nullptr;
};

// One pending document opened for repair: its items' codes as edited, saved product by product,
// and the request to issue it again. It shows its own messages. The page that shows it holds it
// shared; each request keeps it alive to its end, and once the page has gone (closed()) the
// answers change nothing and show nothing.
class FiscalPendingDocumentEditor final
    : public std::enable_shared_from_this<FiscalPendingDocumentEditor> {
public:
    enum class Reissue { nothingLoaded, saveFailed, refused, accepted, closed };

    FiscalPendingDocumentEditor(qint64 id, FiscalPendingDocumentEditorDeps deps);
    ~FiscalPendingDocumentEditor();
    Q_DISABLE_COPY_MOVE(FiscalPendingDocumentEditor)

    // The key of an item's entry: its product, 0 for an item without one.
    static qint64 productKey(const FiscalPendingDocumentItemModel& item);

    qint64 id() const { return _id; }
    bool isLoading() const { return _loading; }
    bool isSaving() const { return _saving; }
    bool isReissuing() const { return _reissuing; }
    bool isBusy() const { return _saving || _reissuing; }
    const std::optional<FiscalPendingDocumentDetailModel>& detail() const { return _detail; }
    FiscalPendingCodeEntry entry(qint64 key) const { return _entries.value(key); }

    void setNcmText(qint64 key, const QString& text);
    void setCfop(qint64 key, const QString& code);
    void setCsosn(qint64 key, const QString& code);

    // Called whenever loading, saving or re-issuing starts or ends.
    void setOnChange(std::function<void()> onChange) { _onChange = std::move(onChange); }
    // The page has gone.
    void closed();

    QCoro::Task<> load();
    // Saves the changed codes; true when every product's went through (also when there was
    // nothing to send). The first refusal stops it and names its item.
    QCoro::Task<bool> salvarAlteracoes();
    // "Salvar": the save and, when it went through, its message.
    QCoro::Task<bool> salvar();
    // "Salvar e reemitir": the save, then the request to issue the document again.
    QCoro::Task<Reissue> reemitir();

private:
    void changed();

    qint64 _id;
    FiscalPendingDocumentEditorDeps _deps;
    bool _loading = true;
    bool _saving = false;
    bool _reissuing = false;
    bool _closed = false;
    std::optional<FiscalPendingDocumentDetailModel> _detail;
    QHash<qint64, FiscalPendingCodeEntry> _entries;
    std::function<void()> _onChange;
};
