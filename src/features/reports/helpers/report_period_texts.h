#pragma once

#include <QDateTime>
#include <QString>

// How the reports write their period.
namespace ReportPeriodTexts {

// The period chip: "dd/MM/yy – dd/MM/yy".
QString chip(const QDateTime& from, const QDateTime& to);
// The subtitle of an exported PDF: "dd/MM/yyyy a dd/MM/yyyy".
QString exportSubtitle(const QDateTime& from, const QDateTime& to);

}  // namespace ReportPeriodTexts
