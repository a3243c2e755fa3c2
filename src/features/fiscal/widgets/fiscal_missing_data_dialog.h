#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/fiscal/widgets/fiscal_pickers.h"
#include "features/restaurant/domain/models/product.h"

class NcmVerificationServiceInterface;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// How the user answered the dialog; no value is a cancel.
enum class FiscalMissingDataAction {
    // Every listed product with codes to save was saved.
    registered,
    // Go on without the fiscal document for now.
    skip,
};

// Before a table is closed with emission on: the sale's products that lack NCM, CFOP or CSOSN,
// with fields for the missing codes only. Saving goes product by product and stops at the first
// failure; what was saved before it is written back into the caller's records, so their fields
// are gone when the user tries again.
class FiscalMissingDataDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalMissingDataDialog)

public:
    static constexpr int contentWidth = 420;

    FiscalMissingDataDialog(std::shared_ptr<QList<Product>> products,
                            NcmVerificationServiceInterface& service, FiscalPickers pickers,
                            QWidget* parent = nullptr);
    ~FiscalMissingDataDialog() override;

    bool isSaving() const { return _saving; }
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Entry {
        QString ncmText;
        std::optional<QString> cfop;
        std::optional<QString> csosn;
    };

    QWidget* buildIntro();
    QWidget* buildActions();
    void rebuildProducts();
    QWidget* productBlock(qsizetype index);
    void setSaving(bool on);
    QCoro::Task<> save();
    QCoro::Task<> lookupNcm(qsizetype index);
    QCoro::Task<> pickCfop(qsizetype index);
    QCoro::Task<> pickCsosn(qsizetype index);
    void finish(std::optional<FiscalMissingDataAction> action);

    std::shared_ptr<QList<Product>> _products;
    NcmVerificationServiceInterface& _service;
    FiscalPickers _pickers;
    // By the product's place in the list; each product is listed once.
    QList<Entry> _entries;
    bool _saving = false;
    QVBoxLayout* _productsColumn = nullptr;
    QPushButton* _cancel = nullptr;
    QPushButton* _skip = nullptr;
    QPushButton* _register = nullptr;
    QWidget* _registerSpinner = nullptr;
};

// Opens the dialog over the current page (a tap outside does not close it) and completes with
// the answer. The records are the caller's: saved codes are written into them.
QCoro::Task<std::optional<FiscalMissingDataAction>> showFiscalMissingDataDialog(
    std::shared_ptr<QList<Product>> products, NcmVerificationServiceInterface* service,
    FiscalPickers pickers);
