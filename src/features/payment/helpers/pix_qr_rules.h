#pragma once

#include <QColor>
#include <QString>

// What the PIX QR sheet derives from its amount and its countdown.
namespace PixQrRules {

inline constexpr int validitySeconds = 300;
inline constexpr int debounceMs = 400;

// At least one cent.
bool valorValido(double valor);
bool qrPronto(double valor, int secondsLeft, const QString& payload);
// Red when expired, teal above a minute, orange in the last minute.
QColor timerColor(int secondsLeft);
// "05:00" at the start, "00:59" in the last minute.
QString timeLabel(int secondsLeft);
// The current time in milliseconds since the epoch, in base 36, upper case.
QString transactionId(qint64 msecsSinceEpoch);

}  // namespace PixQrRules
