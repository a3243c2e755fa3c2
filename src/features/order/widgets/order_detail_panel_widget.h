#pragma once

#include <QDateTime>
#include <QWidget>

#include <optional>

#include "features/order/domain/models/order_model.h"

class QHBoxLayout;
class QVBoxLayout;

// The selected order in full beside the board's list, with its buttons.
class OrderDetailPanelWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderDetailPanelWidget)

public:
    // The board's floating button stands over the bottom right corner (56 high, 20 from the
    // edges): the panel and the list scroll their last action or card clear of it.
    static constexpr int floatingButtonRoom = 88;

    struct Facts {
        bool loading = false;
        bool selfDelivery = false;
        bool vendorCreated = false;
        // Whether an order editor is there for the edit icon.
        bool editorAvailable = false;
        bool operator==(const Facts&) const = default;
    };

    explicit OrderDetailPanelWidget(QWidget* parent = nullptr);
    ~OrderDetailPanelWidget() override;

    void show(const std::optional<OrderModel>& order, Facts facts);

Q_SIGNALS:
    void advanceRequested(const OrderModel& order);
    void editRequested(const OrderModel& order);
    void reprintRequested(const OrderModel& order);
    void deleteRequested(const OrderModel& order);
    void pixRequested(const OrderModel& order);
    void manageRequested(const OrderModel& order);

private:
    QWidget* buildOrder(const OrderModel& order, const Facts& facts);
    QHBoxLayout* buildHeader(const OrderModel& order, const Facts& facts, QWidget* page);
    void addDetailRows(QVBoxLayout* column, const OrderModel& order, const Facts& facts);
    void addTotalAndActions(QVBoxLayout* column, const OrderModel& order, const Facts& facts,
                            QWidget* page);
    QWidget* detailRow(const QString& icon, const QString& label, const QString& value,
                       std::optional<QRgb> valueColor = std::nullopt);

    QVBoxLayout* _layout = nullptr;
    QWidget* _content = nullptr;
    // What the content shows: a repaint with the same order keeps it.
    std::optional<OrderModel> _shownOrder;
    Facts _shownFacts;
    QString _shownDate;
};
