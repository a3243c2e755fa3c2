#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "features/order/helpers/order_details_action_rules.h"
#include "features/order/widgets/order_screen_deps.h"

class QVBoxLayout;

// The bottom of the order details screen that moves the selected order to its next status: the
// finalisation bar of delivery orders, the delivery completion, the notice that the food is on
// its way, the cancel and confirm pair of a new order or the slide-to-confirm control. It reads
// the order controller's selected order and repaints whenever the controller notifies.
class OrderDetailsActionArea final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderDetailsActionArea)

public:
    static constexpr int maxProofPhotos = 5;

    explicit OrderDetailsActionArea(OrderScreenDeps deps, QWidget* parent = nullptr);
    ~OrderDetailsActionArea() override;

    // Repaints from what the controllers hold now.
    void rebuild();

    // What it shows now.
    const OrderActionArea& shownAction() const { return _shown.action; }
    bool showsPhotoPanel() const { return _shown.photoPanel; }

private:
    // What the content was built from; the same facts keep the same content (a slide in
    // progress is not cut short by a refresh).
    struct Shown {
        OrderActionArea action;
        bool photoPanel = false;
        QStringList photos;
        std::optional<qint64> orderId;
        std::optional<OrderStatusValue> status;
        bool built = false;

        bool operator==(const Shown&) const = default;
    };

    QWidget* buildPhotoPanel(QWidget* parent);
    QWidget* buildAction(QWidget* parent);
    void runSlideStep();
    void runCompletion();

    OrderScreenDeps _deps;
    QVBoxLayout* _column = nullptr;
    QWidget* _content = nullptr;
    Shown _shown;
    // The selected order and its conditions as of the last repaint; every step acts on these.
    std::optional<OrderModel> _order;
    OrderDetailsConditions _conditions;
};
