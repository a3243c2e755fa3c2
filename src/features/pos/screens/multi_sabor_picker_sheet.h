#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "features/pos/domain/models/cart_model.h"

class FlavorGroupController;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

struct MultiSaborPickerOptions final {
    // The number of flavours of a product that does not say.
    int slotsWhenAbsent = 0;
    // Puts the built line in the cart.
    std::function<void(const CartModel&, std::optional<int>)> onAdd;
};

// The picker of the flavours a multi-flavour product is made of: exactly its number of flavours,
// a quantity, and the line that goes into the POS cart (in place of the edited one).
class MultiSaborPickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MultiSaborPickerSheet)

public:
    using Options = MultiSaborPickerOptions;

    MultiSaborPickerSheet(Product product, QList<Product> candidates,
                          const std::optional<CartModel>& existingCart,
                          std::optional<int> editingIndex, Options options = {},
                          QWidget* parent = nullptr);
    ~MultiSaborPickerSheet() override;

    static void open(const Product& product, const FlavorGroupController* groups,
                     const std::optional<CartModel>& existingCart, std::optional<int> editingIndex,
                     Options options = {});

    const QList<qint64>& chosen() const { return _chosen; }
    int quantity() const { return _quantity; }
    int slots() const { return _slots; }
    void toggle(qint64 id);
    void setSearch(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void _add();

    Product _product;
    QList<Product> _candidates;
    std::optional<int> _editingIndex;
    Options _options;
    int _slots = 0;
    int _quantity = 1;
    QList<qint64> _chosen;
    QString _search;
    QWidget* _panel = nullptr;
    QLabel* _subtitle = nullptr;
    QVBoxLayout* _rows = nullptr;
    QLabel* _quantityLabel = nullptr;
    QToolButton* _minus = nullptr;
    QPushButton* _addButton = nullptr;
    bool _added = false;
};
