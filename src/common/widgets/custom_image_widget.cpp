/*
 * Shows a picture fetched by address, with local assets while it loads or when it cannot be had.
 * The outcome comes either from takeKnownOutcome, when the loader already knows the address, or
 * from startLoading at the first paint, which runs loadInto and ends in finish. _started keeps
 * repeated paints from asking again, while _state and _opacity decide what is drawn. A fetched
 * picture fades in over the default placeholder; a cached one appears in full.
 */
#include "common/widgets/custom_image_widget.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>

#include "api/network_image_loader.h"
#include "helper/runtime/detached_task.h"
#include "util/app_assets.h"

// Both parameters are taken by value so that the coroutine keeps them across the wait. The widget
// may be destroyed meanwhile, hence the guarded pointer tested before finish. With no current
// loader the picture stays null, which finish records as a failure.
QCoro::Task<> CustomImageWidget::loadInto(QPointer<CustomImageWidget> widget, QString address) {
    QImage picture;
    if (auto* loader = NetworkImageLoader::current()) picture = co_await loader->load(address);
    if (widget) widget->finish(std::move(picture));
}

CustomImageWidget::CustomImageWidget(const QString& image, std::optional<int> width,
                                     std::optional<int> height, BoxFit fit,
                                     const QString& placeholder, QWidget* parent)
    : QWidget(parent),
      _address(image),
      _width(width),
      _height(height),
      _fit(fit),
      _placeholder(placeholder.isEmpty() ? defaultPlaceholder : placeholder) {
    setObjectName(QStringLiteral("customImage"));
    if (_width) setFixedWidth(*_width);
    if (_height) setFixedHeight(*_height);
    _fade = new QVariantAnimation(this);
    _fade->setStartValue(0.0);
    _fade->setEndValue(1.0);
    _fade->setDuration(fadeInMs);
    connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _opacity = v.toDouble();
        update();
    });
    // A picture another control has loaded already shows at once, and an address known to give
    // none shows its placeholder at once: neither is asked for again.
    takeKnownOutcome();
}

// Sends no signal itself: startLoading emits settled after it succeeds, but an outcome found by
// the constructor is not announced, so callers must not wait for the signal in that case.
bool CustomImageWidget::takeKnownOutcome() {
    const auto* loader = NetworkImageLoader::current();
    if (!loader) return false;
    if (QImage cached = loader->cached(_address); !cached.isNull()) {
        _started = true;
        _state = State::loaded;
        _picture = std::move(cached);
        // Skips the fade, which finish alone starts.
        _opacity = 1;
        return true;
    }
    if (loader->knownToFail(_address)) {
        _started = true;
        _state = State::failed;
        return true;
    }
    return false;
}

CustomImageWidget::~CustomImageWidget() = default;

QString CustomImageWidget::shownAsset() const {
    switch (_state) {
        case State::loading:
            return defaultPlaceholder;
        case State::failed:
            return _placeholder;
        case State::loaded:
            // During the fade the default placeholder is still painted underneath, so it counts as
            // shown; an empty name means the picture stands alone.
            return _opacity < 1 ? defaultPlaceholder : QString();
    }
    return {};
}

void CustomImageWidget::startLoading() {
    // Set before the request goes out, since more paints may come while it is running.
    _started = true;
    // Another control may have settled the address since this one was made.
    if (takeKnownOutcome()) {
        updateGeometry();
        update();
        Q_EMIT settled();
        return;
    }
    runDetached(loadInto(QPointer<CustomImageWidget>(this), _address),
                QStringLiteral("imagem da rede"));
}

void CustomImageWidget::finish(QImage picture) {
    if (picture.isNull()) {
        _state = State::failed;
    } else {
        _state = State::loaded;
        _picture = std::move(picture);
        _fade->start();
    }
    // The size hint now follows the picture or the failure placeholder instead of the loading one.
    updateGeometry();
    update();
    Q_EMIT settled();
}

QImage CustomImageWidget::asset(const QString& name) {
    // Every picture control shows the same few assets: each is read from disk once while shown.
    return AppAssets::sharedImage(name, AppAssets::Decode::guessed);
}

QSize CustomImageWidget::sizeHint() const {
    QSize natural = _state == State::loaded ? _picture.size() : asset(shownAsset()).size();
    if (!natural.isValid()) natural = QSize(0, 0);
    // A given side replaces the natural one without adjusting the other: width 80 with a 200 by
    // 100 picture hints 80 by 100.
    return {_width.value_or(natural.width()), _height.value_or(natural.height())};
}

// The result is centred on the box and may reach beyond it. A 200 by 100 source in a 100 by 100
// box at the origin gives 100 by 50 at (0, 25) for contain, and 200 by 100 at (-50, 0) for cover.
// An empty source is turned away first, as the fitWidth and fitHeight cases divide by its sides.
QRectF CustomImageWidget::placement(QSizeF source, QRectF box, BoxFit fit) {
    if (source.isEmpty() || box.isEmpty()) return {};
    QSizeF size = source;
    switch (fit) {
        case BoxFit::fill:
            size = box.size();
            break;
        case BoxFit::contain:
            size = source.scaled(box.size(), Qt::KeepAspectRatio);
            break;
        case BoxFit::cover:
            size = source.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
            break;
        case BoxFit::fitWidth:
            size = QSizeF(box.width(), source.height() * box.width() / source.width());
            break;
        case BoxFit::fitHeight:
            size = QSizeF(source.width() * box.height() / source.height(), box.height());
            break;
        case BoxFit::none:
        case BoxFit::scaleDown:
            // The natural size, shrunk only when it does not fit.
            if (source.width() > box.width() || source.height() > box.height())
                size = source.scaled(box.size(), Qt::KeepAspectRatio);
            break;
    }
    return {box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
            size.height()};
}

void CustomImageWidget::setCircular(bool circular) {
    if (_circular == circular) return;
    _circular = circular;
    update();
}

void CustomImageWidget::paintEvent(QPaintEvent*) {
    // Asked for at the first paint, not when shown: a row of a long list that is shown but
    // scrolled out of the viewport gets no paint, so only the rows on screen ask.
    if (!_started) startLoading();
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    if (_circular) {
        QPainterPath circle;
        // Follows the widget's rectangle, so it is a true circle only when the sides are equal.
        circle.addEllipse(box);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(circle);
    } else {
        p.setClipRect(rect());
    }
    const auto draw = [&](const QImage& picture, double opacity) {
        // An asset that could not be read arrives as a null image and simply leaves its place
        // unpainted.
        if (picture.isNull() || opacity <= 0) return;
        p.setOpacity(opacity);
        p.drawImage(placement(picture.size(), box, _fit), picture);
    };
    // The state is tested after startLoading, which may have settled it during this very paint.
    if (_state == State::failed) {
        draw(asset(_placeholder), 1);
        return;
    }
    // At opacity 0.3 the placeholder is drawn in full and the picture over it at 0.3; from 1 on,
    // only the picture is drawn.
    if (_state == State::loading || _opacity < 1) draw(asset(defaultPlaceholder), 1);
    if (_state == State::loaded) draw(_picture, _opacity);
}
