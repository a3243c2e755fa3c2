#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The small outlined teal button of a card entry that starts its charge on the card terminal
// ("Maquininha"), as every payment sheet shows it; greyed while it is switched off.
QPushButton* terminalChargeButton(const QString& glyph, const QString& caption, QWidget* parent);
