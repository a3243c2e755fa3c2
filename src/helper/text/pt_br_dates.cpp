/*
 * Composes Portuguese date texts from two fixed name tables and zero-padded numbers. The public
 * name lookups check the month's range before indexing, and the date formats call them only after
 * refusing an invalid date, so bad input ends as an empty text.
 */
#include "helper/text/pt_br_dates.h"

#include <array>

namespace PtBrDates {

namespace {

const std::array<QString, 12>& monthNames() {
    // Built at the first call and then shared. The order must stay January to December, because
    // the position is the month less one.
    static const std::array<QString, 12> names{
        QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"),
        QStringLiteral("abril"),   QStringLiteral("maio"),      QStringLiteral("junho"),
        QStringLiteral("julho"),   QStringLiteral("agosto"),    QStringLiteral("setembro"),
        QStringLiteral("outubro"), QStringLiteral("novembro"),  QStringLiteral("dezembro")};
    return names;
}

const std::array<QString, 12>& shortMonthNames() {
    // Each entry carries its own full stop, so callers add only the blanks.
    static const std::array<QString, 12> names{
        QStringLiteral("jan."), QStringLiteral("fev."), QStringLiteral("mar."),
        QStringLiteral("abr."), QStringLiteral("mai."), QStringLiteral("jun."),
        QStringLiteral("jul."), QStringLiteral("ago."), QStringLiteral("set."),
        QStringLiteral("out."), QStringLiteral("nov."), QStringLiteral("dez.")};
    return names;
}

QString year(QDate date) {
    // Padded to four digits: the year 987 is written "0987".
    return QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

}  // namespace

QString monthName(int month) {
    // Month 3 reads index 2, "março"; the range check keeps 0 and 13 off the array.
    return month >= 1 && month <= 12 ? monthNames()[month - 1] : QString();
}

QString shortMonthName(int month) {
    return month >= 1 && month <= 12 ? shortMonthNames()[month - 1] : QString();
}

QString dayShortMonthYear(QDate date) {
    // A null date has day, month and year 0 and would otherwise print zeros around an empty month
    // name.
    if (!date.isValid()) return {};
    return QStringLiteral("%1 ").arg(date.day(), 2, 10, QLatin1Char('0')) +
           shortMonthName(date.month()) + QLatin1Char(' ') + year(date);
}

QString monthYear(QDate date) {
    if (!date.isValid()) return {};
    return monthName(date.month()) + QLatin1Char(' ') + year(date);
}

QString shortMonthYear(QDate date) {
    if (!date.isValid()) return {};
    return shortMonthName(date.month()) + QLatin1Char(' ') + year(date);
}

}  // namespace PtBrDates
