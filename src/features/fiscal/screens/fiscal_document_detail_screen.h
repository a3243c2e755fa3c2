#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/fiscal/controllers/fiscal_document_cancellation.h"
#include "features/fiscal/models/fiscal_report_item_model.h"

class FiscalDocumentLookup;
class FiscalReportServiceInterface;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SaleFinishing;
class ShareSheet;
namespace FiscalDocumentWidgets {
class Pill;
}

namespace FiscalDetailParts {
// An outlined button of the detail shows its caption, and its spinner in place of its icon while
// its work runs.
void showWork(QPushButton* button, bool working, const QString& caption);
}  // namespace FiscalDetailParts

struct FiscalDocumentDetailDeps final {
    FiscalReportServiceInterface* service = nullptr;
    FiscalDocumentCancellationDeps cancellation;
    std::function<FiscalDocumentLookup*()> documents;
    std::function<SaleFinishing*()> saleFinishing;
    // The default printer's paper ("58mm", "80mm", ...); none without a default printer.
    std::function<std::optional<QString>()> defaultPrinterPaper;
    std::function<ShareSheet*()> shareSheet;
};

// One document of the fiscal report: its key, protocol, series, QR code and XML, the summary to
// share, the fiscal block's reprint and, for an authorised sale, its cancellation.
class FiscalDocumentDetailScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalDocumentDetailScreen)

public:
    FiscalDocumentDetailScreen(FiscalReportItemModel item, FiscalDocumentDetailDeps deps,
                               QWidget* parent = nullptr);
    ~FiscalDocumentDetailScreen() override;

    QString titulo() const;
    QString summaryText() const;
    // What the summary and the XML are saved as, before the extension.
    QString fileBaseName() const;
    const std::optional<QString>& xml() const { return _xml; }
    bool cancelledHere() const;

private:
    QWidget* buildHeader();
    QWidget* buildXmlCard();
    void refresh();
    void copy(const QString& text, const QString& label);
    QCoro::Task<> loadXml();
    QCoro::Task<std::optional<QString>> fetchXml();
    QCoro::Task<> showShareOptions();
    QCoro::Task<> shareXml();
    QCoro::Task<> reimprimirNota();
    QCoro::Task<> cancelarNota();
    QCoro::Task<> retrySale();
    void showCancelResult(const FiscalDocumentCancellation::Result& result, bool withSale);

    FiscalReportItemModel _item;
    FiscalDocumentDetailDeps _deps;
    std::unique_ptr<FiscalDocumentCancellation> _cancellation;
    bool _xmlRequested = false;
    bool _xmlLoading = false;
    std::optional<QString> _xml;
    bool _cancelling = false;
    bool _reprinting = false;
    FiscalDocumentWidgets::Pill* _status = nullptr;
    QWidget* _cancelledMark = nullptr;
    QWidget* _saleRetry = nullptr;
    QWidget* _actions = nullptr;
    QPushButton* _reprint = nullptr;
    QPushButton* _cancel = nullptr;
    QWidget* _xmlSpinner = nullptr;
    QLabel* _xmlMissing = nullptr;
    QWidget* _xmlBox = nullptr;
    QLabel* _xmlText = nullptr;
};
