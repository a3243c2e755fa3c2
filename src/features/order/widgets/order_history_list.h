#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

#include "common/widgets/entity_grid_view.h"
#include "features/order/domain/models/order_model.h"

class ThemeRoleColors;

// One mark under an order of the history: the text in its colour on a faint pill of it.
struct OrderHistoryBadge final {
    QString text;
    QColor color;
};

// What the card of one past order shows: its kind and number, its amount, its marks and when it
// was made, as values the delegate paints and the tests read.
struct OrderHistoryCardFace final {
    static constexpr QRgb green = 0xFF43A047;
    static constexpr QRgb red = 0xFFD32F2F;

    // showStatus: whether the order's status is shown (while every status is listed); accent:
    // the theme's accent, for the marks that carry it.
    static OrderHistoryCardFace of(const OrderModel& order, bool showStatus, const QColor& accent);
    // The colour of a status badge: green for a delivered or finalised order, red for a cancelled
    // or failed one, the accent for any other.
    static QColor statusColor(const std::optional<OrderStatusValue>& status, const QColor& accent);

    bool tableIcon = false;
    QString title;
    // Empty without an amount.
    QString amount;
    // Empty without a date.
    QString created;
    QList<OrderHistoryBadge> badges;
};

// The history's orders as rows. The controller's list only grows by pages while the filter
// stays: those are appended to the rows, any other change replaces them.
class OrderHistoryListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderHistoryListModel)

public:
    explicit OrderHistoryListModel(QObject* parent = nullptr);
    ~OrderHistoryListModel() override;

    void sync(const QList<OrderModel>& orders, bool showStatus);
    const OrderModel& order(int row) const { return _orders.at(row); }
    bool showsStatus() const { return _showStatus; }
    // What the row's card shows, worked out once when the row came; its accent marks have no
    // colour (invalid), the theme's accent is the painter's to give.
    const OrderHistoryCardFace& face(int row) const { return _faces.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<OrderModel> _orders;
    QList<OrderHistoryCardFace> _faces;
    bool _showStatus = false;
};

// Paints the history's cards: the kind's icon, the number and the amount on the first row, the
// marks and the date under them, wrapped onto further rows when the card is narrow.
class OrderHistoryCardDelegate final : public EntityCardDelegate {
public:
    explicit OrderHistoryCardDelegate(const OrderHistoryListModel& model);
    ~OrderHistoryCardDelegate() override;

    // The face of a row in the view's theme now.
    OrderHistoryCardFace face(int row) const;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

private:
    QColor accent() const;

    const OrderHistoryListModel& _model;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
};
