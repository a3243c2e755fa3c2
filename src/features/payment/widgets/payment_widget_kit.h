#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The small pieces the payment screens share: texts in the theme's roles, icons of the icon font
// and the few fixed colours the payment means carry (the PIX teal, the status colours).
namespace PaymentKit {

inline const QColor teal = QColor(0x00, 0x89, 0x7B);
inline const QColor red = QColor(0xF4, 0x43, 0x36);
inline const QColor orange = QColor(0xFF, 0x98, 0x00);

QLabel* text(const QString& value, int pixelSize, QWidget* parent, const char* role = "bodyText",
             bool bold = false);
QLabel* icon(const QString& glyph, int pixelSize, QWidget* parent, const char* role = "accentIcon");
// A fixed colour on a label's text, over whatever its role gives.
void paint(QLabel* label, const QColor& color);
// A filled button in a fixed colour with white text; disabled it fades.
QPushButton* filledButton(const QString& label, const QColor& color, QWidget* parent);
QPushButton* outlinedButton(const QString& label, QWidget* parent);
// A card of the theme with a border in `border` (an invalid colour keeps the theme's).
QWidget* card(QWidget* parent, const QColor& border = QColor(), int radius = 10);

}  // namespace PaymentKit
