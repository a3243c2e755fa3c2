#pragma once

#include <QFrame>
#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/order/widgets/order_screen_deps.h"

class CustomButtonWidget;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The sheet that assigns one of the restaurant's free delivery men to an order.
namespace AvailableDeliveryManBottomSheet {

// Opens the sheet over the window (at least 200 high, at most 70 % of the window) and answers
// when it has closed.
QCoro::Task<> show(OrderScreenDeps deps, qint64 orderId,
                   std::optional<qint64> currentDeliveryManId);

}  // namespace AvailableDeliveryManBottomSheet

// The free delivery men, each with a button that assigns him to the order; the order's own
// delivery man reads "assigned". The list is loaded again each time the sheet opens.
class AvailableDeliveryManBottomSheetWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AvailableDeliveryManBottomSheetWidget)

public:
    static constexpr int minHeight = 200;
    static constexpr double maxWindowShare = 0.7;

    // currentDeliveryManId: none (or 0) when the order has no delivery man.
    AvailableDeliveryManBottomSheetWidget(OrderScreenDeps deps, qint64 orderId,
                                          std::optional<qint64> currentDeliveryManId,
                                          QWidget* parent = nullptr);
    ~AvailableDeliveryManBottomSheetWidget() override;

    // The row buttons, in the list's order.
    QList<CustomButtonWidget*> rowButtons() const { return _buttons; }
    bool showsLoader() const;
    QString countText() const;
    int selectedIndex() const { return _selectedIndex; }

    QSize sizeHint() const override;

private:
    void rebuild();
    void fitToWindow();
    void assign(int index, qint64 deliveryManId);

    OrderScreenDeps _deps;
    qint64 _orderId;
    std::optional<qint64> _currentId;
    int _selectedIndex = 0;
    QWidget* _loader = nullptr;
    QWidget* _content = nullptr;
    QLabel* _count = nullptr;
    QLabel* _empty = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _rows = nullptr;
    QList<CustomButtonWidget*> _buttons;
};
