#pragma once

#include <QFrame>

#include <qcoro/qcorotask.h>

#include "features/order/widgets/order_screen_deps.h"

class QPushButton;

// Where a proof photo comes from: the camera or the gallery. A choice closes the sheet, then the
// order controller picks the photo, which joins the proof photos of the next status change.
class CameraButtonSheetWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CameraButtonSheetWidget)

public:
    explicit CameraButtonSheetWidget(OrderScreenDeps deps, QWidget* parent = nullptr);
    ~CameraButtonSheetWidget() override;

    static QCoro::Task<> show(OrderScreenDeps deps);

    QPushButton* cameraChoice() const { return _camera; }
    QPushButton* galleryChoice() const { return _gallery; }

private:
    void choose(bool fromCamera);

    OrderScreenDeps _deps;
    QPushButton* _camera = nullptr;
    QPushButton* _gallery = nullptr;
};
