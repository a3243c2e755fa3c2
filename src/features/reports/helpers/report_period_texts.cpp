/*
 * Writes a from–to pair as one line of text: both forms go through one helper and differ only in
 * the year's digits and the separator. The time of day is dropped, and the fixed C locale keeps
 * the system's language out.
 */
#include "features/reports/helpers/report_period_texts.h"

#include <QLocale>

namespace ReportPeriodTexts {

namespace {

QString joined(const QDateTime& from, const QDateTime& to, const QString& pattern,
               const QString& separator) {
    return QLocale::c().toString(from.date(), pattern) + separator +
           QLocale::c().toString(to.date(), pattern);
}

}  // namespace

QString chip(const QDateTime& from, const QDateTime& to) {
    return joined(from, to, QStringLiteral("dd/MM/yy"), QStringLiteral(" – "));
}

QString exportSubtitle(const QDateTime& from, const QDateTime& to) {
    return joined(from, to, QStringLiteral("dd/MM/yyyy"), QStringLiteral(" a "));
}

}  // namespace ReportPeriodTexts
