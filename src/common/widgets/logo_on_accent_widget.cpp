/*
 * Turns a picture, once at construction, into a mask whose alpha says how much ink each pixel
 * holds. Each paint scales that mask to the fixed logical height, fills it with the current ink
 * colour and draws it centred. A new ink colour or palette therefore needs only a repaint, not a
 * new mask.
 */
#include "common/widgets/logo_on_accent_widget.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <array>

LogoOnAccentWidget::LogoOnAccentWidget(const QImage& picture, int height, QWidget* parent)
    : QWidget(parent), _coverage(inkCoverage(picture)), _height(height) {
    setProperty("themeRole", QStringLiteral("logoOnAccent"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor LogoOnAccentWidget::inkColor() const {
    return _ink.isValid() ? _ink : palette().color(QPalette::HighlightedText);
}

void LogoOnAccentWidget::setInkColor(const QColor& color) {
    _ink = color;
    update();
}

QImage LogoOnAccentWidget::inkCoverage(const QImage& picture) {
    if (picture.isNull()) return {};
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    // A pixel's distance from white, on its lowest channel: the logo's ink at full strength, its
    // white cut-outs at none, their anti-aliased edges in between. The ink level most pixels have
    // (the logo's own colour) counts as full, so a light logo colour is not half drawn.
    std::array<int, 256> levels{};
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // Pixels under half opacity do not count towards the ink level; otherwise a fully
            // transparent black background would register as the strongest ink.
            if (qAlpha(line[x]) < 128) continue;
            ++levels[255 - std::min({qRed(line[x]), qGreen(line[x]), qBlue(line[x])})];
        }
    }
    // Near-white is cut-out, not ink.
    const auto firstInk = levels.begin() + 32;
    // The index of the fullest level is the level itself. If no pixel reaches level 32, all counts
    // searched are zero and max_element returns the first position, giving 32.
    const int strongest =
        std::max(1, static_cast<int>(std::max_element(firstInk, levels.end()) - levels.begin()));
    QImage coverage(source.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(coverage.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int ink = 255 - std::min({qRed(in[x]), qGreen(in[x]), qBlue(in[x])});
            // With strongest at 200, an opaque pixel of ink 100 gets 100 * 255 / 200 = 127, while
            // ink 220 would give 280 and is capped at 255.
            const int alpha = qAlpha(in[x]) * std::min(255, ink * 255 / strongest) / 255;
            out[x] = qPremultiply(qRgba(0, 0, 0, alpha));
        }
    }
    return coverage;
}

QSize LogoOnAccentWidget::sizeHint() const {
    if (_coverage.isNull() || _coverage.height() == 0) return {0, _height};
    // Adding half the divisor rounds to the nearest pixel: a 100 x 30 mask at height 20 gives
    // (2000 + 15) / 30 = 67, where plain division would give 66.
    return {(_coverage.width() * _height + _coverage.height() / 2) / _coverage.height(), _height};
}

QImage LogoOnAccentWidget::tinted() const {
    if (_coverage.isNull()) return {};
    const qreal ratio = devicePixelRatioF();
    // Scaled in device pixels to stay sharp: a logical 67 x 20 at ratio 2 becomes 134 x 40, and
    // the ratio set at the end maps it back.
    QImage scaled =
        _coverage.scaled(sizeHint() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&scaled);
    // SourceIn keeps the mask's alpha and replaces its colour, so the fill lands only where there
    // is ink.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(scaled.rect(), inkColor());
    painter.end();
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

void LogoOnAccentWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QImage picture = tinted();
    if (picture.isNull()) return;
    const QSize logical = sizeHint();
    painter.drawImage(
        QRect(QPoint((width() - logical.width()) / 2, (height() - logical.height()) / 2), logical),
        picture);
}

void LogoOnAccentWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) update();
}
