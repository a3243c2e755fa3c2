#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "features/order/widgets/cancellation_dialog_parts.h"

class CancellationReasonRowWidget;
class OrderController;

// The restaurant's own reasons. It keeps no state of its own: the reasons, the chosen one and the
// busy flag are the order controller's. It closes with the chosen reason as its result; the
// cancellation itself is its opener's.
class CancellationReasonsDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CancellationReasonsDialog)

public:
    explicit CancellationReasonsDialog(OrderController& orders, QWidget* parent = nullptr);
    ~CancellationReasonsDialog() override;

    const CancellationDialogParts& parts() const { return _parts; }
    QList<CancellationReasonRowWidget*> rows() const;

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void submit();
    void closeWith(const QVariant& result);

    QPointer<OrderController> _orders;
    CancellationDialogParts _parts;
    // The reason texts the rows were built for.
    QStringList _shownReasons;
    bool _rowsBuilt = false;
};
