/*
 * Turns the sheet's amount, remaining seconds and payload into a readiness flag, a colour and
 * texts, with no state kept between calls.
 */
#include "features/payment/helpers/pix_qr_rules.h"

namespace PixQrRules {

bool valorValido(double valor) {
    // NaN fails this comparison too, so it counts as invalid.
    return valor >= 0.01;
}

bool qrPronto(double valor, int secondsLeft, const QString& payload) {
    return valorValido(valor) && secondsLeft != 0 && !payload.isEmpty();
}

QColor timerColor(int secondsLeft) {
    if (secondsLeft <= 0) return QColor(0xF4, 0x43, 0x36);
    if (secondsLeft > 60) return QColor(0x00, 0x89, 0x7B);
    return QColor(0xFF, 0x98, 0x00);
}

QString timeLabel(int secondsLeft) {
    // A negative remainder shows "00:00"; 75 seconds give "01:15".
    const int s = std::max(secondsLeft, 0);
    return QStringLiteral("%1:%2")
        .arg(s / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString transactionId(qint64 msecsSinceEpoch) {
    return QString::number(msecsSinceEpoch, 36).toUpper();
}

}  // namespace PixQrRules
