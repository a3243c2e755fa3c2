#pragma once

#include <QWidget>

class PaymentMethodController;
class PixController;
class QListWidget;
class QStackedLayout;
class QWidget;

// The owner's page of the restaurant's payment methods: reorder by dragging, switch on and off,
// save; the PIX row opens the PIX key sheet. It shows what the controller holds and never loads.
class PaymentMethodsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentMethodsScreen)

public:
    PaymentMethodsScreen(PaymentMethodController& methods, PixController& pix,
                         QWidget* parent = nullptr);

    QListWidget* list() const { return _list; }

private:
    void redraw();
    QWidget* _buildSaveButton();
    void _showPixConfigSheet();
    void save();

    PaymentMethodController& _methods;
    PixController& _pix;
    QStackedLayout* _stack = nullptr;
    QWidget* _busy = nullptr;
    QWidget* _content = nullptr;
    QListWidget* _list = nullptr;
    bool _rebuilding = false;
};
