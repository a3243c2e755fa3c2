#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/printer/domain/models/print_point_model.h"
#include "features/printer/domain/models/saved_printer.h"
#include "features/printer/helpers/print_point_items.h"
#include "features/printer/screens/print_point_screen_deps.h"

class PrintPointItemList;
class PrinterDeviceSection;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;

// The page on which a print point is created or edited: the printer and the tickets it takes on
// one tab, the menu items it prints on the other, the test print and the save below both. The
// point goes to the printer controller, which stores and synchronises it.
class PrintPointFormScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintPointFormScreen)

public:
    enum class Tab { printer = 0, items = 1 };

    PrintPointFormScreen(PrintPointScreenDeps deps, std::optional<PrintPointModel> point,
                         QWidget* parent = nullptr);
    ~PrintPointFormScreen() override;

    bool isEditing() const { return _editing.has_value(); }
    bool hasUnsavedChanges() const { return _dirty; }
    PrinterConnectionType connectionType() const;
    const ProductIdSet& selectedItems() const { return _selected; }
    const PrintPointItemFilter& itemFilter() const { return _filter; }
    Tab currentTab() const;
    void showTab(Tab tab);
    // The record the test print uses, built from the form as it stands; it prints under the
    // edited point's id, else under one "form_test_" id for the form's whole life.
    SavedPrinter buildFormPrinter();

public Q_SLOTS:
    // The back arrow and Escape: asks first while there are unsaved changes.
    void requestDismiss();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // --- printer tab
    QWidget* buildPrinterTab();
    void buildSwitches(QVBoxLayout* column, QWidget* tab);
    QWidget* switchRow(const QString& title, const QString& subtitle, bool* value, const char* name,
                       QWidget* tab);
    QLabel* caption(const QString& text, QWidget* parent, const char* role = "hint");

    // --- items tab
    QWidget* buildItemsTab();
    // The count, the select-all button and the checklist.
    QWidget* buildListPage(QWidget* parent);
    void refreshFilterRows();
    void buildCategoryFilterRow(const QList<CategoryModel>& categories);
    QWidget* buildSubCategoryFilterRow(const QList<CategoryModel>& subCategories);
    QPushButton* filterChip(bool selected, const QString& label, bool isSmall, QWidget* parent);
    void chooseCategory(std::optional<qint64> id);
    void chooseSubCategory(std::optional<qint64> id);
    void refreshItems();
    void refreshSelectionMarks();
    void toggleListed();
    void toggleItem(qint64 id);
    QCoro::Task<> loadProducts();

    // --- bottom bar, saving and leaving
    QWidget* buildBottomBar();
    void refreshBottomBar();
    void markDirty() { _dirty = true; }
    QCoro::Task<> testCurrent();
    QCoro::Task<> save();
    QCoro::Task<> closeIfAllowed();

    PrintPointScreenDeps _deps;
    std::optional<PrintPointModel> _editing;
    bool _dirty = false;
    bool _shownOnce = false;
    bool _tablesInUse = false;
    // The switches, in a point as the save builds it.
    PrintPointModel _flags;
    ProductIdSet _selected;
    PrintPointItemFilter _filter;
    // A load of the products asked by this form is running; a failed one offers another.
    bool _productsLoading = false;
    bool _productsAsked = false;

    QTabWidget* _tabs = nullptr;
    PrinterDeviceSection* _device = nullptr;
    QLabel* _selectedPill = nullptr;
    QLineEdit* _search = nullptr;
    QWidget* _filterRows = nullptr;
    QStackedWidget* _itemStates = nullptr;
    QLabel* _listedCount = nullptr;
    QPushButton* _selectListed = nullptr;
    PrintPointItemList* _itemList = nullptr;
    QPushButton* _testButton = nullptr;
    QPushButton* _clearSelection = nullptr;
    QWidget* _bottomBar = nullptr;
};
