#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/order/widgets/order_screen_deps.h"

class QPushButton;

// The dialog that starts the delivery-photo step: a camera tile that opens the camera sheet. The
// order controller closes it when the first photo has been picked.
class DialogImageWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogImageWidget)

public:
    static constexpr int tileWidth = 150;
    static constexpr int tileHeight = 100;

    explicit DialogImageWidget(OrderScreenDeps deps, QWidget* parent = nullptr);
    ~DialogImageWidget() override;

    // A tap outside does not close it.
    static QCoro::Task<> show(OrderScreenDeps deps);

    QPushButton* closeButton() const { return _close; }
    QPushButton* cameraTile() const { return _tile; }

    QSize sizeHint() const override;

private:
    OrderScreenDeps _deps;
    QPushButton* _close = nullptr;
    QPushButton* _tile = nullptr;
};
