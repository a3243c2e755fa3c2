#pragma once

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

enum class LogLevel { info, warning, error };

enum class LogCategory { auth, order, print, api, table, system, update };

// "INFO", "WARNING", "ERROR" / "AUTH", "ORDER", ... as they stand in a log line.
QString logLevelName(LogLevel level);
QString logCategoryName(LogCategory category);
// The name the log viewer shows for a category ("Pedidos", "Impressão", ...).
QString logCategoryLabel(LogCategory category);

struct LogEntry final {
    QDateTime time;
    LogLevel level = LogLevel::info;
    LogCategory category = LogCategory::system;
    QString message;
    std::optional<QString> detail;

    // The line written to the log file, without its line feed.
    QString formatted() const;
};

// The program's one application log: the last entries in memory for the log viewer, every entry
// appended to the day-of-start file under the user's documents folder, and a requests-per-minute
// line for the REST calls.
class AppLogger final {
public:
    static constexpr int maxMemoryEntries = 500;
    static constexpr qint64 countIntervalMs = 60'000;

    struct Options {
        // Where the user's documents folder is; the platform's when empty.
        std::function<QString()> documentsFolder;
    };

    static AppLogger& instance();

    AppLogger();
    explicit AppLogger(Options options);
    ~AppLogger();
    AppLogger(const AppLogger&) = delete;
    AppLogger& operator=(const AppLogger&) = delete;

    // Opens the log file of today's date; on failure the log stays in memory only. Writes the log's
    // first entry, "App iniciado", in every case.
    void init();

    // Records one entry; never fails towards its caller.
    void log(LogCategory category, const QString& message,
             const std::optional<QString>& detail = std::nullopt, LogLevel level = LogLevel::info);

    // A snapshot, oldest first; later entries do not change it.
    QList<LogEntry> memoryLogs() const { return _entries; }
    // "N/A" while there is no log file.
    QString logFilePath() const { return _logFilePath; }
    // Whether entries reach the log file: false without one (no documents folder, a folder that
    // cannot be written) and while appends fail (a full disk). The log is then kept in memory
    // only, and the log viewer must say so rather than name a file that does not grow.
    bool writesFile() const { return _writing; }

private:
    void append(const LogEntry& entry);
    void countRequest(const LogEntry& entry);

    Options _options;
    QList<LogEntry> _entries;
    QString _logFilePath = QStringLiteral("N/A");
    bool _hasFile = false;
    bool _writing = false;
    QFile _file;
    qint64 _requestsSinceStart = 0;
    qint64 _requestsSinceCountLine = 0;
    QDateTime _countStart;
};
