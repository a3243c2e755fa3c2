/*
 * Shows two round buttons with captions, one for the camera and one for the gallery, and starts
 * the photo pick for the one clicked. show hands Navigation a factory that builds the sheet; the
 * constructor wires both buttons to choose, which closes the sheet and then runs the controller's
 * task detached, so the pick does not depend on the sheet staying open.
 */
#include "features/order/widgets/camera_button_sheet_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/order/controllers/order_controller.h"
#include "features/order/widgets/delivery_sheet_frame.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// A round badge on a light tint of the accent colour with the icon in the accent colour.
class CameraChoiceBadge final : public QPushButton {
public:
    CameraChoiceBadge(const QString& icon, QWidget* parent) : QPushButton(parent), _icon(icon) {
        setFixedSize(64, 64);
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = palette().color(QPalette::Highlight);
        tint.setAlphaF(0.12);
        // The disc has no outline; the pen comes back below because the icon is drawn as text,
        // which needs one.
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawEllipse(rect());
        p.setPen(palette().color(QPalette::Highlight));
        p.setFont(AppFonts::iconFont(30));
        p.drawText(rect(), Qt::AlignCenter, _icon);
    }

private:
    QString _icon;
};

}  // namespace

CameraButtonSheetWidget::CameraButtonSheetWidget(OrderScreenDeps deps, QWidget* parent)
    : QFrame(parent), _deps(deps) {
    QVBoxLayout* column = DeliverySheetFrame::setUp(this, "cameraButtonSheet");
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 20, 0, 20);
    // Adds one badge with its caption to the row, the same text serving as caption and accessible
    // name. A stretch goes before each cell and one more after the last, which leaves equal gaps
    // at both edges and between the two.
    const auto choice = [this, row](const QString& icon, const QString& key, const char* name) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(8);
        auto* badge = new CameraChoiceBadge(icon, this);
        badge->setObjectName(QLatin1String(name));
        badge->setAccessibleName(Messages::text(key));
        cell->addWidget(badge, 0, Qt::AlignHCenter);
        auto* caption = new QLabel(Messages::text(key), this);
        caption->setFont(robotoMedium(14));
        caption->setAlignment(Qt::AlignCenter);
        caption->setProperty("themeRole", QStringLiteral("bodyText"));
        cell->addWidget(caption);
        row->addStretch();
        row->addLayout(cell);
        return badge;
    };
    _camera = choice(MaterialIcons::cameraAlt, QStringLiteral("from_camera"), "fromCamera");
    _gallery = choice(MaterialIcons::photoLibrary, QStringLiteral("from_gallery"), "fromGallery");
    row->addStretch();
    column->addLayout(row);
    connect(_camera, &QPushButton::clicked, this, [this] { choose(true); });
    connect(_gallery, &QPushButton::clicked, this, [this] { choose(false); });
}

CameraButtonSheetWidget::~CameraButtonSheetWidget() = default;

void CameraButtonSheetWidget::choose(bool fromCamera) {
    // Copied out of the member first: closing the sheet may destroy it, and nothing after back()
    // reads this object.
    OrderController* orders = _deps.orders;
    // Goes back only when a bottom sheet is on top, so that a click never closes another kind of
    // view.
    if (Navigation::topViewKind() == ViewKind::bottomSheet) Navigation::back();
    if (orders)
        runDetached(orders->pickPrescriptionImage(fromCamera, false),
                    QStringLiteral("foto de comprovante"));
}

QCoro::Task<> CameraButtonSheetWidget::show(OrderScreenDeps deps) {
    // The factory holds its own copy of deps and so does not refer to the coroutine's parameter.
    const ViewFactory sheet = [deps] { return new CameraButtonSheetWidget(deps); };
    co_await Navigation::showView(ViewKind::bottomSheet, sheet);
}
