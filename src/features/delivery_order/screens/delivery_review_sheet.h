#pragma once

#include <QWidget>

#include <functional>

class PosController;
class ProfileController;
class QVBoxLayout;

// The sheet in which a delivery order's cart is reviewed: its lines with their controls, the
// amounts the order will carry and the way on to the customer. It holds nothing of its own and is
// redrawn whenever the cart changes.
class DeliveryReviewSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryReviewSheet)

public:
    struct Inputs {
        // The cart reviewed; none shows nothing.
        PosController* pos = nullptr;
        // The signed-in restaurant, for the amounts.
        const ProfileController* profile = nullptr;
        // Runs once the sheet has closed.
        std::function<void()> onContinue;
        std::function<void(int)> onEdit;
    };

    explicit DeliveryReviewSheet(Inputs inputs, QWidget* parent = nullptr);
    ~DeliveryReviewSheet() override;

    static void open(Inputs inputs);

    // The continue button: refused while a line's product is not on sale now.
    void continueToCustomer();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void _fitHeight();
    QWidget* _header(QWidget* parent);

    Inputs _inputs;
    PosController* _pos = nullptr;
    QWidget* _panel = nullptr;
    QVBoxLayout* _content = nullptr;
    QWidget* _scroll = nullptr;
    QWidget* _lines = nullptr;
};
