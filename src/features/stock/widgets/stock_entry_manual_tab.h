/*
 * Declares the form that records a single stock entry by hand. The tab stores the chosen product
 * and supplier as optional ids, while quantity and cost stay as text in their fields until
 * submission. rebuild() brings the widgets in line with the controller and is to be called when
 * its state changes.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class StockEntryController;
class StockProductChoiceBox;
class StockProductChoices;

// "Manual": one entry of one product from one supplier, with its quantity and unit cost. The
// supplier stays chosen after an entry, for the next product of the same delivery.
class StockEntryManualTab final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockEntryManualTab)

public:
    // The controller is kept by reference and must outlive the tab.
    explicit StockEntryManualTab(StockEntryController& entries, QWidget* parent = nullptr);
    ~StockEntryManualTab() override;

    // The controller's state shown again.
    void rebuild();
    void submitManualEntry();
    void openNewSupplierDialog();

    std::optional<qint64> chosenProduct() const { return _product; }
    std::optional<qint64> chosenSupplier() const { return _supplier; }
    // Selects a supplier by id, or none; an id absent from the loaded list ends as none.
    void chooseSupplier(std::optional<qint64> supplierId);

    StockProductChoiceBox* productChoice() const { return _productBox; }
    QComboBox* supplierBox() const { return _supplierBox; }
    QProgressBar* supplierLoading() const { return _supplierLoading; }
    QPushButton* newSupplierButton() const { return _newSupplier; }
    QLineEdit* quantityField() const { return _quantity; }
    QLineEdit* costField() const { return _cost; }
    QPushButton* registerButton() const { return _register; }

private:
    // The flows are static and take a QPointer, so they can outlast the tab.
    static QCoro::Task<> submitFlow(QPointer<StockEntryManualTab> tab, qint64 product,
                                    qint64 quantity, qint64 supplier, double cost);
    static QCoro::Task<> newSupplierFlow(QPointer<StockEntryManualTab> tab);
    QWidget* buildCard();
    QWidget* buildFields(QWidget* card);
    void showSuppliers();

    StockEntryController& _entries;
    StockProductChoices* _products = nullptr;
    std::optional<qint64> _product;
    std::optional<qint64> _supplier;
    StockProductChoiceBox* _productBox = nullptr;
    QComboBox* _supplierBox = nullptr;
    QProgressBar* _supplierLoading = nullptr;
    QPushButton* _newSupplier = nullptr;
    QLineEdit* _quantity = nullptr;
    QLineEdit* _cost = nullptr;
    QPushButton* _register = nullptr;
    // Supplier ids in box order, without the prompt: box row n is entry n - 1.
    QList<qint64> _shownSuppliers;
    // True while showSuppliers() changes the box, so that its signals are not taken for the user's
    // choice.
    bool _showingSuppliers = false;
};
