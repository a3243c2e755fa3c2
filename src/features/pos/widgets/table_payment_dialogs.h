#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/payment/domain/models/payment_method_model.h"

// The dialogs and small sheets of the table payment sheet. Each opens as a view of the navigator
// and completes with its answer.
namespace TablePaymentDialogs {

// The note of an entry: none when cancelled, "" when removed, else the text without the blanks
// around it.
QCoro::Task<std::optional<QString>> editEntryNote(QString icon, QColor color, QString label,
                                                  std::optional<QString> current);
// Asks before a booked payment is reversed: none when not confirmed, else the reason as typed.
QCoro::Task<std::optional<QString>> confirmReverse(QString amount, QString line);
// The closing's last question: true only for "Confirmar".
QCoro::Task<bool> confirmClose(QString title, QString paid);
// The configured methods that did not fit on the tiles: the position of the one tapped.
QCoro::Task<std::optional<int>> pickOtherMethod(QList<PaymentMethodModel> methods,
                                                std::optional<QString> amountHint);

}  // namespace TablePaymentDialogs
