#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

#include "util/app_logger.h"

// The log viewer's two filters and what they let through, free of widgets. No filter means all.
struct LogViewFilter final {
    std::optional<LogCategory> category;
    std::optional<LogLevel> level;

    bool isSet() const { return category.has_value() || level.has_value(); }
    // A chip tapped: "Todos" (none) clears the filter; the selected chip clears it too; any other
    // chip becomes the filter.
    void tapCategory(std::optional<LogCategory> chip);
    void tapLevel(std::optional<LogLevel> chip);
    // "Limpar": both filters off.
    void clear();

    // The entries shown: the log's entries (oldest first) newest first, of the category and then
    // of the level when those are set.
    QList<LogEntry> apply(const QList<LogEntry>& oldestFirst) const;

    bool operator==(const LogViewFilter&) const = default;
};

namespace LogViewer {

// The chips after "Todos", in their order.
const QList<LogCategory>& categoryChips();
const QList<LogLevel>& levelChips();

// The counter of errors: every entry of level error, whatever the filters.
int errorCount(const QList<LogEntry>& entries);

// A chip's and a row's labels are logLevelName and logCategoryLabel of the application log.
// "HH:mm:ss"
QString timeText(const LogEntry& entry);

// The colours that mark a level or a category wherever it is shown (Material palette): a level's
// info colour depends on the mode.
QColor levelColor(LogLevel level, bool darkMode);
QColor categoryColor(LogCategory category);

inline const QString emptyText = QStringLiteral("Nenhum log encontrado.");

}  // namespace LogViewer
