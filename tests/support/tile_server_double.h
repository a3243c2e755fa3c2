#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <memory>

#include "support/backend_double.h"

// A web-map tile server on loopback: every "/tiles/{z}/{x}/{y}.png" is a 256 × 256 picture
// painted from its coordinates (a checker of two greens, a road grid and its z/x/y), so a map
// drawn from it shows where each tile landed. Header-only: it paints, and the test support
// library stays free of the GUI.
class TileServerDouble final {
public:
    TileServerDouble() : _server(std::make_unique<BackendDouble>()) {
        _ready = _server->listen();
        _server->onPrefix("GET", QStringLiteral("/tiles/"), [](const RecordedRequest& request) {
            const QStringList parts =
                request.path.mid(7).chopped(4).split(QLatin1Char('/'));  // "z/x/y"
            if (parts.size() != 3) return ScriptedResponse::empty(404);
            return ScriptedResponse::text(
                200, paint(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()), "image/png");
        });
    }

    bool ready() const { return _ready; }
    // The address template the map's setting takes.
    QString urlTemplate() const {
        return _server->baseUrl() + QStringLiteral("/tiles/{z}/{x}/{y}.png");
    }
    int requestCount() const { return _server->requestCount(); }
    BackendDouble& server() { return *_server; }

    static QByteArray paint(int z, int x, int y) {
        QImage image(256, 256, QImage::Format_RGB32);
        image.fill((x + y) % 2 ? QColor(0xE8, 0xF0, 0xE0) : QColor(0xDD, 0xE8, 0xD4));
        QPainter painter(&image);
        painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 6));
        painter.drawLine(0, 128, 256, 128);
        painter.drawLine(128, 0, 128, 256);
        painter.setPen(QPen(QColor(0x90, 0xA0, 0x90), 1));
        painter.drawRect(0, 0, 255, 255);
        painter.setPen(QColor(0x40, 0x50, 0x40));
        painter.drawText(QRect(0, 0, 256, 40), Qt::AlignCenter,
                         QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y));
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

private:
    std::unique_ptr<BackendDouble> _server;
    bool _ready = false;
};
