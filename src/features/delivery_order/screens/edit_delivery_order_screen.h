#pragma once

#include <QHash>
#include <QWidget>

#include <memory>

#include "features/delivery_order/helpers/edit_delivery_order_model.h"
#include "features/order/domain/models/order_model.h"
#include "features/order/widgets/order_screen_deps.h"
#include "util/debounce_timer.h"

class CustomButtonWidget;
class CustomDropdownWidget;
class EditItemCardWidget;
class ProductSearchField;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// What the editor of a placed order works with, built in the delivery entry's routes.
struct EditDeliveryOrderScreenDeps final {
    EditDeliveryOrderDeps model;
    // The courier sheet's own dependencies.
    OrderScreenDeps courier;
};

// Changes a delivery or take-away order that is placed and still being prepared: the contact,
// the type, the address and its fee, the payment label, the note, the courier and the lines.
// Closes with true after a successful save; closing it otherwise drops the edits.
class EditDeliveryOrderScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditDeliveryOrderScreen)

public:
    EditDeliveryOrderScreen(EditDeliveryOrderScreenDeps deps, OrderModel order,
                            std::unique_ptr<DebounceTimer> searchTimer = nullptr,
                            QWidget* parent = nullptr);
    ~EditDeliveryOrderScreen() override;

    const std::shared_ptr<EditDeliveryOrderModel>& model() const { return _model; }

private:
    QFrame* section(const QString& title, const QString& objectName, QWidget* content);
    QWidget* customerSection();
    QWidget* typeSection();
    QWidget* eatInSection();
    QWidget* addressSection();
    QWidget* feeSection();
    QWidget* paymentSection();
    QWidget* notesSection();
    QWidget* courierSection();
    QWidget* itemsSection(std::unique_ptr<DebounceTimer> searchTimer);
    QWidget* saveBar();
    // Once per turn of the event loop, however many changes the turn brought.
    void refreshSoon();
    void refresh();
    void refreshLines();
    void markSelected(QPushButton* button, bool selected);
    EditItemCardWidget* cardFor(const EditDeliveryOrderForm::ItemPtr& line);

    EditDeliveryOrderScreenDeps _deps;
    std::shared_ptr<EditDeliveryOrderModel> _model;
    QLineEdit* _name = nullptr;
    QLineEdit* _phone = nullptr;
    QCheckBox* _saveCustomer = nullptr;
    QPushButton* _delivery = nullptr;
    QPushButton* _takeAway = nullptr;
    QFrame* _eatInCard = nullptr;
    QPushButton* _eatHere = nullptr;
    QPushButton* _toGo = nullptr;
    QFrame* _addressCard = nullptr;
    QPlainTextEdit* _address = nullptr;
    QFrame* _feeCard = nullptr;
    QLineEdit* _fee = nullptr;
    QLabel* _neighborhood = nullptr;
    CustomDropdownWidget* _payment = nullptr;
    QPlainTextEdit* _note = nullptr;
    QFrame* _courierCard = nullptr;
    QLabel* _courier = nullptr;
    QVBoxLayout* _lines = nullptr;
    QHash<const EditItem*, EditItemCardWidget*> _cards;
    ProductSearchField* _search = nullptr;
    QLabel* _subtotal = nullptr;
    CustomButtonWidget* _saveButton = nullptr;
    bool _refreshQueued = false;
};
