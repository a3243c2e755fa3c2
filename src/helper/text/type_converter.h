#pragma once

#include <QList>
#include <QString>

// Reads back the printed form of a list of integers, "(1, 2, 3)" → [1, 2, 3]. Parts that are not
// integers (the "..." of a shortened print) are skipped.
QList<qint64> convertIntoListOfInteger(const QString& text);
