#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "features/fiscal/controllers/fiscal_pending_document_editor.h"
#include "features/fiscal/widgets/fiscal_pickers.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
namespace FiscalPendingWidgets {
class CodeField;
}

struct FiscalPendingDocumentDetailDeps final {
    FiscalPendingDocumentEditorDeps editor;
    FiscalPickers pickers;
};

// One pending document with the items of its sale: each product's NCM, CFOP and CSOSN as the
// document was built, to correct and save on the products, and the request to issue it again,
// after which the page closes with true.
class FiscalPendingDocumentDetailScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalPendingDocumentDetailScreen)

public:
    FiscalPendingDocumentDetailScreen(qint64 id, FiscalPendingDocumentDetailDeps deps,
                                      QWidget* parent = nullptr);
    ~FiscalPendingDocumentDetailScreen() override;

    // Completes with true when the page closed after an accepted re-issue.
    static QCoro::Task<bool> open(qint64 id, FiscalPendingDocumentDetailDeps deps);

    const FiscalPendingDocumentEditor& editor() const { return *_editor; }
    QString title() const;

private:
    QWidget* buildBottomBar();
    QWidget* buildSummary(const FiscalPendingDocumentDetailModel& detail);
    QWidget* buildItems(const FiscalPendingDocumentDetailModel& detail);
    QWidget* itemBlock(const FiscalPendingDocumentItemModel& item, int index, QWidget* parent);
    void showDocument();
    void refresh();
    // The fields of one product, in every item that sells it, follow its entry.
    void showEntry(qint64 key);
    QCoro::Task<> openNcmLookup(qint64 key);
    QCoro::Task<> pickCode(qint64 key, bool cfop);
    QCoro::Task<> salvar();
    QCoro::Task<> reemitir();

    std::shared_ptr<FiscalPendingDocumentEditor> _editor;
    FiscalPickers _pickers;
    QLabel* _title = nullptr;
    QStackedWidget* _stack = nullptr;
    QVBoxLayout* _content = nullptr;
    bool _documentShown = false;
    QWidget* _bottomBar = nullptr;
    QPushButton* _save = nullptr;
    QPushButton* _reissue = nullptr;
    struct ItemFields {
        qint64 key = 0;
        QLineEdit* ncm = nullptr;
        FiscalPendingWidgets::CodeField* cfop = nullptr;
        FiscalPendingWidgets::CodeField* csosn = nullptr;
    };
    QList<ItemFields> _fields;
};
