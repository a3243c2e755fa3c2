#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// How a pre-sale's status shows in the queue.
struct PresaleVisual final {
    QColor color;
    QString icon;
    QString label;
};

namespace PinpdvPresentation {

// `_PresaleTile._visual`: an absent or unknown status is still in the queue.
PresaleVisual presaleVisual(const QString& status);
// "7min" under an hour, "1h05m" from an hour on; none when `createdAt` does not parse.
std::optional<QString> presaleAge(const QString& createdAt, const QDateTime& now);
// The brand and "NSU " + NSU joined by " · ", the present and non-empty ones only.
QString brandAndNsu(const Json& entry);
// The status label and, when the age is known, " · " and the age.
QString presaleStatusLine(const Json& presale, const QDateTime& now);

// "?data_inicial=yyyy-MM-dd&data_final=yyyy-MM-dd".
QString expressQuery(const QDate& start, const QDate& end);
// "Hoje", else "dd/MM – dd/MM".
QString periodLabel(const QDate& start, const QDate& end, const QDate& today);
// "1 não lançada", "3 não lançadas"; empty for 0 or less.
QString pendingChip(qint64 count);
// A breakdown value: an object as money with its "  (qtd)", a number as money, else its text.
QString fmtValor(const Json& value);
// The brand, "NSU " + NSU and the local "HH:mm" of `pinpdv_em`, the present ones joined by " · ".
QString expressSaleLine(const Json& sale);

}  // namespace PinpdvPresentation

// What can be done to one express sale, by its state.
struct ExpressSaleActions final {
    bool conciliado = false;
    bool canIncludeInCaixa = false;
    bool canLinkTable = false;
    bool linked = false;

    static ExpressSaleActions of(const Json& sale);
};
