#pragma once

#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/delivery_fee/controllers/delivery_fee_controller.h"

class ControllerFollower;
class CustomButtonWidget;
class CustomTextFieldWidget;
class QLabel;
class QVBoxLayout;

// Where the restaurant keeps its delivery fee per neighbourhood: a form that adds a fee or edits
// the one chosen, a search the server answers, and the fees with their switch, edit and delete.
class DeliveryFeeScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryFeeScreen)

public:
    explicit DeliveryFeeScreen(DeliveryFeeController& controller, QWidget* parent = nullptr);
    ~DeliveryFeeScreen() override;

    std::optional<qint64> editingId() const { return _editingId; }

    void startEdit(const DeliveryFeeController::FeePtr& fee);
    void clearForm();
    QCoro::Task<> submit();
    QCoro::Task<> confirmDelete(DeliveryFeeController::FeePtr fee);
    // What a pull on the list does on a touch screen.
    void reload();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* _form();
    QWidget* _feeRow(const DeliveryFeeController::FeePtr& fee, int index);
    void _refresh();
    void _refreshList();

    DeliveryFeeController& _controller;
    ControllerFollower* _follower = nullptr;
    std::optional<qint64> _editingId;
    QLabel* _formTitle = nullptr;
    CustomTextFieldWidget* _neighborhood = nullptr;
    CustomTextFieldWidget* _fee = nullptr;
    CustomTextFieldWidget* _search = nullptr;
    CustomButtonWidget* _submit = nullptr;
    QWidget* _submitSpinner = nullptr;
    QVBoxLayout* _list = nullptr;
};
