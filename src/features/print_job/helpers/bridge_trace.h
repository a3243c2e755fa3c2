#pragma once

#include <QString>
#include <QTime>

// The levels of the print bridge's console trace.
enum class BridgeTraceLevel { info, ok, warn, error, data };

// One line of the bridge's trace: the grey time stamp, the level's bold coloured tag of 14
// characters, two spaces and the message.
QString bridgeTraceLine(BridgeTraceLevel level, const QString& message, const QTime& at);
// The line written to the process's standard output at once.
void writeBridgeTraceToStdout(const QString& line);
