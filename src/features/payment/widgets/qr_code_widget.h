#pragma once

#include <QWidget>

#include <optional>

#include "util/qr_code.h"

// A QR code drawn black on white with a quiet zone, scaled to the widget's square.
class QrCodeWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QrCodeWidget)

public:
    explicit QrCodeWidget(QWidget* parent = nullptr);
    void setText(const QString& text);
    const QString& text() const { return _text; }
    bool hasCode() const { return _code.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
    std::optional<QrCode> _code;
};
