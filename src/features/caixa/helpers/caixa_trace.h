#pragma once

#include <QDebug>
#include <QString>

// A line for the developer's console only, never the application log: the sale and payment flows
// mark their steps in green so they stand out among the toolkit's own messages.
inline void caixaTrace(const QString& line) {
    qDebug().noquote() << QStringLiteral("\x1b[32m") + line + QStringLiteral("\x1b[0m");
}
