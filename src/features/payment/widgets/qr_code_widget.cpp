/*
 * Encodes a text into a QR symbol when the text changes, keeps it, and repaints it at whatever
 * size the widget has.
 */
#include "features/payment/widgets/qr_code_widget.h"

#include <QPainter>

namespace {
// Modules of white around the symbol, as readers expect.
constexpr int quietZone = 2;
}  // namespace

QrCodeWidget::QrCodeWidget(QWidget* parent) : QWidget(parent) {}

void QrCodeWidget::setText(const QString& text) {
    if (text == _text) return;
    _text = text;
    // An empty text drops the symbol, after which painting leaves plain white.
    _code = text.isEmpty() ? std::nullopt : QrCode::encodeBytes(text.toUtf8());
    update();
}

void QrCodeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!_code) return;
    // A 25-module symbol counts as 29 here, so a 290-pixel side gives 10-pixel cells and 20 pixels
    // of margin.
    const int modules = _code->size() + 2 * quietZone;
    const int side = std::min(width(), height());
    const double cell = double(side) / modules;
    const double left = (width() - side) / 2.0 + quietZone * cell;
    const double top = (height() - side) / 2.0 + quietZone * cell;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The extra half pixel overlaps neighbouring cells, so fractional sizes show no seams.
    for (int y = 0; y < _code->size(); ++y)
        for (int x = 0; x < _code->size(); ++x)
            if (_code->isDark(y, x))
                painter.drawRect(QRectF(left + x * cell, top + y * cell, cell + 0.5, cell + 0.5));
}
