#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/employee/domain/models/employee_model.h"
#include "features/pos/helpers/table_order_catalogue.h"
#include "features/table/domain/models/restaurant_table_model.h"

class AddonGroupController;
class CatalogueProductList;
class CategoryController;
class FlavorGroupController;
class PosController;
class ProfileController;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class RestaurantController;
class TableController;

// What the table order screen works with, built in the POS routes.
struct TableOrderScreenDeps final {
    PosController* pos = nullptr;
    RestaurantController* restaurant = nullptr;
    TableController* tables = nullptr;
    ProfileController* profile = nullptr;
    CategoryController* categories = nullptr;
    AddonGroupController* addonGroups = nullptr;
    FlavorGroupController* flavorGroups = nullptr;
};

// The page on which staff take an order for one table or walk-in: the menu filtered by category,
// sub-category and search, products put into the POS cart directly or through the customisation
// sheet or the multi-flavour picker, and the cart sheet that places the order.
class TableOrderScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableOrderScreen)

public:
    TableOrderScreen(TableOrderScreenDeps deps, RestaurantTableModel table,
                     QWidget* parent = nullptr);
    ~TableOrderScreen() override;

    const RestaurantTableModel& table() const { return _table; }
    int shownProducts() const;
    int matchingProducts() const;
    void setSearch(const QString& text);
    void openCartSheet();
    // The edit action of the cart sheet.
    void editLine(int index);
    void openMultiSaborPicker(const Product& product,
                              std::optional<int> editingIndex = std::nullopt);
    QCoro::Task<> placeTableOrder(std::optional<EmployeeModel> employee);
    // Whether the screen may close: asks when the cart holds lines.
    QCoro::Task<bool> onWillPop();
    QPlainTextEdit* generalNote() const { return _generalNote; }

private:
    QWidget* _appBar();
    void _loadMoreAtEnd();
    void _onCardTap(const Product& product, bool viaAddButton);
    void _cartChanged();

    TableOrderScreenDeps _deps;
    RestaurantTableModel _table;
    QLabel* _title = nullptr;
    QToolButton* _infoButton = nullptr;
    QToolButton* _cartButton = nullptr;
    QLabel* _cartBadge = nullptr;
    CatalogueProductList* _products = nullptr;
    QPushButton* _cartBar = nullptr;
    QPlainTextEdit* _generalNote = nullptr;
    bool _placing = false;
};
