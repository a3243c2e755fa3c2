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

    // On a chosen tile, filled with the accent colour, the icon takes the text colour on the
    // accent: a type colour close to the accent (the network's green on the default green)
    // would vanish.
    void setOnAccent(bool onAccent);
    bool onAccent() const { return _onAccent; }

private:
    void applyColour();

    PrinterConnectionType _type;
    QColor _color;
    bool _onAccent = false;
};
