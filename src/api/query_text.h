#pragma once

#include <QString>
#include <QStringList>

// Query texts of the report requests, built the one way the back end reads them.
namespace QueryText {

// A value from this PC or the back end as one query value: "&", "=", "#", "+" and blanks stay
// part of it.
QString encoded(const QString& value);
// "&" + name + "[]=" + the value, for each value in its order: how a filter of several values
// travels.
void appendList(QString& query, const char* name, const QStringList& values);

}  // namespace QueryText
