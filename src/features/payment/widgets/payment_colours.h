#pragma once

#include <QColor>

// The few fixed colours the payment means carry: the PIX teal, and the failure and waiting
// colours of a charge.
namespace PaymentColours {

inline const QColor teal = QColor(0x00, 0x89, 0x7B);
inline const QColor red = QColor(0xF4, 0x43, 0x36);
inline const QColor orange = QColor(0xFF, 0x98, 0x00);

}  // namespace PaymentColours
