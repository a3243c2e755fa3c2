/*
 * Formats a trace line with ANSI colour codes and writes it to standard output. The formatter
 * returns text without a line break and the writer adds it, so a formatted line can also go
 * elsewhere unchanged.
 */
#include "features/print_job/helpers/bridge_trace.h"

#include <cstdio>

namespace {

struct BridgeLevelLook {
    const char* colour;
    const char* tag;
};

// Tags are padded to one width so that messages line up in a column.
BridgeLevelLook bridgeLookOf(BridgeTraceLevel level) {
    switch (level) {
        case BridgeTraceLevel::info:
            return {"\x1b[36m", "[BRIDGE INFO ]"};
        case BridgeTraceLevel::ok:
            return {"\x1b[32m", "[BRIDGE OK   ]"};
        case BridgeTraceLevel::warn:
            return {"\x1b[33m", "[BRIDGE WARN ]"};
        case BridgeTraceLevel::error:
            return {"\x1b[31m", "[BRIDGE ERROR]"};
        case BridgeTraceLevel::data:
            return {"\x1b[35m", "[BRIDGE DATA ]"};
    }
    // Reached only by a value outside the enumerators, which is then shown as info.
    return {"\x1b[36m", "[BRIDGE INFO ]"};
}

}  // namespace

QString bridgeTraceLine(BridgeTraceLevel level, const QString& message, const QTime& at) {
    const BridgeLevelLook look = bridgeLookOf(level);
    return QStringLiteral("\x1b[90m") + at.toString(QStringLiteral("HH:mm:ss.zzz")) +
           QStringLiteral("\x1b[0m ") + QLatin1String(look.colour) + QStringLiteral("\x1b[1m") +
           QLatin1String(look.tag) + QStringLiteral("\x1b[0m  ") + message;
}

void writeBridgeTraceToStdout(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    // Piped output is usually block-buffered, so without the flush lines would appear late.
    std::fflush(stdout);
}
