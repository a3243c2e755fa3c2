#pragma once

#include <QColor>
#include <QLabel>

#include "features/printer/domain/models/printer_connection_type.h"

// The colour each connection type wears on the printer cards, the forms and the picker.
QColor connectionTypeColor(PrinterConnectionType type);

// The symbol of a connection type, square, in the given tint. The network type has no picture of
// its own here: a router glyph stands in its place.
class ConnectionTypeIcon final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConnectionTypeIcon)

public:
    ConnectionTypeIcon(PrinterConnectionType type, const QColor& color, int size,
                       QWidget* parent = nullptr);
    ~ConnectionTypeIcon() override;

    PrinterConnectionType type() const { return _type; }
    QColor color() const { return _color; }

    static QString glyphFor(PrinterConnectionType type);

private:
    PrinterConnectionType _type;
    QColor _color;
};
