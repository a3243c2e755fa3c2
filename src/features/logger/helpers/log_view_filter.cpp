/*
 * Keeps the choice of category and level for a log list, and turns a stored list into the one to
 * display. The tap methods change the two optional fields, and apply reads them without changing
 * anything. The free functions supply the chip order, the error count, the time text and the
 * colours; they hold no state beyond constant lists built on first use.
 */
#include "features/logger/helpers/log_view_filter.h"

#include <QLocale>

#include <algorithm>

void LogViewFilter::tapCategory(std::optional<LogCategory> chip) {
    // With order selected, tapping order gives none and tapping print gives print. While nothing
    // is selected, a real chip never equals the empty optional, so it is taken.
    category = (!chip || chip == category) ? std::nullopt : chip;
}

void LogViewFilter::tapLevel(std::optional<LogLevel> chip) {
    level = (!chip || chip == level) ? std::nullopt : chip;
}

void LogViewFilter::clear() {
    category.reset();
    level.reset();
}

QList<LogEntry> LogViewFilter::apply(const QList<LogEntry>& oldestFirst) const {
    QList<LogEntry> out;
    // Room for the case where nothing is filtered out, so the appends need not reallocate.
    out.reserve(oldestFirst.size());
    // Walking backwards gives newest first without a sort, and entries with equal times keep their
    // reversed logging order.
    for (auto it = oldestFirst.crbegin(); it != oldestFirst.crend(); ++it) {
        if (category && it->category != *category) continue;
        if (level && it->level != *level) continue;
        out.append(*it);
    }
    return out;
}

namespace LogViewer {

const QList<LogCategory>& categoryChips() {
    // The screen matches chips to this list by position, so a new category must be added here to
    // get a chip.
    static const QList<LogCategory> chips{
        LogCategory::auth,  LogCategory::order,  LogCategory::print, LogCategory::api,
        LogCategory::table, LogCategory::system, LogCategory::update};
    return chips;
}

const QList<LogLevel>& levelChips() {
    static const QList<LogLevel> chips{LogLevel::info, LogLevel::warning, LogLevel::error};
    return chips;
}

int errorCount(const QList<LogEntry>& entries) {
    return static_cast<int>(std::count_if(entries.cbegin(), entries.cend(), [](const LogEntry& e) {
        return e.level == LogLevel::error;
    }));
}

QString timeText(const LogEntry& entry) {
    // The C locale keeps the digits and separators the same whatever the system language.
    return QLocale::c().toString(entry.time, QStringLiteral("HH:mm:ss"));
}

QColor levelColor(LogLevel level, bool darkMode) {
    switch (level) {
        case LogLevel::error:
            return QColor(0xD3, 0x2F, 0x2F);  // red 700
        case LogLevel::warning:
            return QColor(0xF5, 0x7C, 0x00);  // orange 700
        case LogLevel::info:
            return darkMode ? QColor(0x4F, 0xC3, 0xF7)   // light blue 300
                            : QColor(0x19, 0x76, 0xD2);  // blue 700
    }
    // Reached only by a value outside the enumerators; it gets the light mode's info blue.
    return QColor(0x19, 0x76, 0xD2);
}

QColor categoryColor(LogCategory category) {
    switch (category) {
        case LogCategory::auth:
            return QColor(0xAB, 0x47, 0xBC);  // purple 400
        case LogCategory::order:
            return QColor(0x43, 0xA0, 0x47);  // green 600
        case LogCategory::print:
            return QColor(0x5C, 0x6B, 0xC0);  // indigo 400
        case LogCategory::api:
            return QColor(0x00, 0x96, 0x88);  // teal 500
        case LogCategory::table:
            return QColor(0x8D, 0x6E, 0x63);  // brown 400
        case LogCategory::system:
            return QColor(0x75, 0x75, 0x75);  // grey 600
        case LogCategory::update:
            return QColor(0xFF, 0x70, 0x43);  // deep orange 400
    }
    // A value outside the enumerators gets the same grey as system.
    return QColor(0x75, 0x75, 0x75);
}

}  // namespace LogViewer
