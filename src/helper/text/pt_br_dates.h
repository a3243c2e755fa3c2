#pragma once

#include <QDate>
#include <QString>

// Dates written with Brazilian Portuguese month names, from a table of our own: the reports'
// period texts read the same on every PC, whatever locale data the system carries.
namespace PtBrDates {

// 1 = "janeiro" … 12 = "dezembro"; empty outside 1 to 12.
QString monthName(int month);
// 1 = "jan." … 12 = "dez."; empty outside 1 to 12.
QString shortMonthName(int month);

// "dd MMM yyyy": "05 mar. 2026".
QString dayShortMonthYear(QDate date);
// "MMMM yyyy": "março 2026".
QString monthYear(QDate date);
// "MMM yyyy": "mar. 2026".
QString shortMonthYear(QDate date);

}  // namespace PtBrDates
