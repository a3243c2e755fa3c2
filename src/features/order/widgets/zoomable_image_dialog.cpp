/*
 * Shows one picture in a frame where wheel, pinch, drag and double click change a zoom factor and
 * a pan offset, inside a dialog that finds the picture by address. The handlers only alter these
 * two values and ask for a repaint; painting works out the target rectangle from them anew.
 * Zooming and dragging end in clampOffset, which keeps the picture from being pulled away from the
 * frame's edges. The dialog takes a cached picture at once and otherwise leaves the fetch to a
 * detached coroutine that can outlive it.
 */
#include "features/order/widgets/zoomable_image_dialog.h"

#include <cmath>

#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "api/network_image_loader.h"
#include "common/widgets/custom_image_widget.h"
#include "features/order/widgets/order_details_ui.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"

namespace {

// Runs detached, so the dialog may be closed and the loader gone before it ends. Both are
// therefore held by QPointer and the address by value, not through the dialog.
QCoro::Task<> zoomableLoad(QPointer<ZoomableImageView> view, QPointer<NetworkImageLoader> loader,
                           QString address) {
    QImage picture;
    if (loader) picture = co_await loader->load(address);
    // Must come after the await: the view can be destroyed while the load is suspended, and the
    // QPointer is null then.
    if (!view) co_return;
    // A photo that cannot be loaded shows the usual placeholder.
    if (picture.isNull()) picture = QImage(AppAssets::path(CustomImageWidget::defaultPlaceholder));
    view->setImage(std::move(picture));
}

}  // namespace

ZoomableImageView::ZoomableImageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("zoomableImage"));
    setMinimumSize(200, 200);
    setCursor(Qt::OpenHandCursor);
    grabGesture(Qt::PinchGesture);
}

ZoomableImageView::~ZoomableImageView() = default;

void ZoomableImageView::setImage(QImage image) {
    _image = std::move(image);
    // A new picture starts whole and centred; the offset of the previous one could lie outside the
    // range this one allows.
    _scale = minScale;
    _offset = {};
    update();
}

QRectF ZoomableImageView::fittedRect() const {
    if (_image.isNull()) return {};
    QSizeF size = _image.size();
    // A 1000x500 picture in a 400x400 frame is fitted to 400x200, and at scale 2 it is drawn at
    // 800x400.
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    size *= _scale;
    QRectF r(QPointF(0, 0), size);
    // The offset is counted from the frame's centre, so a zero offset is centred at any scale.
    r.moveCenter(QRectF(rect()).center() + _offset);
    return r;
}

// Half of what sticks out of the frame is the farthest the centre may move on each axis. A picture
// fitted to 400x200 in a 400x400 frame measures 800x400 at scale 2, so x may go from -200 to 200
// while y stays 0.
void ZoomableImageView::clampOffset() {
    if (_image.isNull()) return;
    QSizeF fitted = _image.size();
    fitted.scale(QSizeF(size()), Qt::KeepAspectRatio);
    // The picture may move only as far as it is larger than the frame.
    const double spareX = qMax(0.0, (fitted.width() * _scale - width()) / 2);
    const double spareY = qMax(0.0, (fitted.height() * _scale - height()) / 2);
    _offset.setX(qBound(-spareX, _offset.x(), spareX));
    _offset.setY(qBound(-spareY, _offset.y(), spareY));
}

void ZoomableImageView::zoomBy(double factor, QPointF anchor) {
    const double next = qBound(minScale, _scale * factor, maxScale);
    // At either limit the bounded scale equals the current one, and going on would only repaint
    // the same picture.
    if (qFuzzyCompare(next, _scale)) return;
    const QPointF centre = QRectF(rect()).center();
    // Keep the point under the anchor where it is.
    const QPointF fromCentre = anchor - centre - _offset;
    // A picture point moves away from the picture's centre by the ratio of the scales, and the
    // offset takes that growth back. With the frame's centre at 200, an anchor at 300, no offset
    // and a zoom from 1 to 2, the point goes from 100 to 200 off the centre and the offset becomes
    // -100, which leaves it at 300.
    _offset -= fromCentre * (next / _scale - 1.0);
    _scale = next;
    // Needs the new scale, so it follows the assignment. Near an edge the clamp wins over the
    // anchor, and the point may then slip from under the pointer.
    clampOffset();
    update();
}

void ZoomableImageView::paintEvent(QPaintEvent* /*event*/) {
    if (_image.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(rect());
    painter.drawImage(fittedRect(), _image);
}

void ZoomableImageView::wheelEvent(QWheelEvent* event) {
    // One notch of a common wheel reports 120. Two notches give 1.25 squared, 1.5625, and one
    // notch back gives 0.8, so a notch forth and back cancels out unless a limit was hit.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) zoomBy(std::pow(1.25, steps), event->position());
    event->accept();
}

void ZoomableImageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    _dragFrom = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void ZoomableImageView::mouseMoveEvent(QMouseEvent* event) {
    if (!_dragFrom) return;
    _offset += event->position() - *_dragFrom;
    // Each move is measured from the previous one, not from the press. Movement beyond the clamp
    // is dropped, so the picture follows at once when the pointer turns back.
    _dragFrom = event->position();
    clampOffset();
    update();
}

void ZoomableImageView::mouseReleaseEvent(QMouseEvent* /*event*/) {
    _dragFrom.reset();
    setCursor(Qt::OpenHandCursor);
}

// Does not call the base class, whose default would treat the second press as a mouse press and
// start a drag.
void ZoomableImageView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (_scale > minScale) {
        _scale = minScale;
        _offset = {};
        update();
    } else {
        zoomBy(2.0, event->position());
    }
}

bool ZoomableImageView::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The native value is an increment: 0.05 becomes the factor 1.05.
            zoomBy(1.0 + gesture->value(), gesture->position());
            return true;
        }
    }
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            // scaleFactor is the change since the last pinch event, so successive factors multiply
            // up in _scale. The centre is mapped because zoomBy expects widget coordinates.
            zoomBy(pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint()));
            return true;
        }
    }
    // The base must get the rest, since it hands paint, mouse and wheel events to the handlers
    // above.
    return QWidget::event(event);
}

ZoomableImageDialog::ZoomableImageDialog(QString imageAddress, NetworkImageLoader* images,
                                         QWidget* parent)
    : QWidget(parent), _address(std::move(imageAddress)), _images(images) {
    setObjectName(QStringLiteral("zoomableImageDialog"));
    setProperty("themeRole", QStringLiteral("dialog"));
    setAttribute(Qt::WA_StyledBackground, true);
    setProperty("edgeMargin", 40);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(4);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("imageDialogClose"));
    close->setText(MaterialIcons::cancel);
    close->setFont(AppFonts::iconFont(28));
    close->setProperty("themeRole", QStringLiteral("iconButton"));
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(QStringLiteral("Fechar"));
    layout->addWidget(close, 0, Qt::AlignRight);
    _view = new ZoomableImageView(this);
    layout->addWidget(_view, 1);
    connect(close, &QToolButton::clicked, this, [this] { Navigation::closeView(this); });
    // Comes last because load() may write to _view immediately.
    load();
}

ZoomableImageDialog::~ZoomableImageDialog() = default;

QSize ZoomableImageDialog::sizeHint() const {
    return {720, 640};
}

// A cached picture is set before the constructor returns, so the frame does not start empty.
// Without a loader the coroutine still runs, to put up the placeholder.
void ZoomableImageDialog::load() {
    if (_images) {
        if (QImage cached = _images->cached(_address); !cached.isNull()) {
            _view->setImage(std::move(cached));
            return;
        }
    }
    runDetached(zoomableLoad(QPointer<ZoomableImageView>(_view),
                             QPointer<NetworkImageLoader>(_images), _address),
                QStringLiteral("foto do comprovante"));
}

QCoro::Task<> ZoomableImageDialog::open(QString imageAddress, NetworkImageLoader* images) {
    // The address is copied into the factory, but the loader stays a raw pointer until the dialog
    // wraps it in a QPointer, so it must be alive when the factory runs.
    ViewFactory factory = [imageAddress, images] {
        return new ZoomableImageDialog(imageAddress, images);
    };
    co_await Navigation::showView(ViewKind::dialog, factory);
}
