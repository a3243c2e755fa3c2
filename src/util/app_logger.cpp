#include "util/app_logger.h"

#include <QDebug>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>

#include <exception>
#include <stdexcept>

#include "util/clock.h"

QString logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::info:
            return QStringLiteral("INFO");
        case LogLevel::warning:
            return QStringLiteral("WARNING");
        case LogLevel::error:
            return QStringLiteral("ERROR");
    }
    return QString();
}

QString logCategoryName(LogCategory category) {
    switch (category) {
        case LogCategory::auth:
            return QStringLiteral("AUTH");
        case LogCategory::order:
            return QStringLiteral("ORDER");
        case LogCategory::print:
            return QStringLiteral("PRINT");
        case LogCategory::api:
            return QStringLiteral("API");
        case LogCategory::table:
            return QStringLiteral("TABLE");
        case LogCategory::system:
            return QStringLiteral("SYSTEM");
        case LogCategory::update:
            return QStringLiteral("UPDATE");
    }
    return QString();
}

QString logCategoryLabel(LogCategory category) {
    switch (category) {
        case LogCategory::auth:
            return QStringLiteral("Auth");
        case LogCategory::order:
            return QStringLiteral("Pedidos");
        case LogCategory::print:
            return QStringLiteral("Impressão");
        case LogCategory::api:
            return QStringLiteral("API");
        case LogCategory::table:
            return QStringLiteral("Mesas");
        case LogCategory::system:
            return QStringLiteral("Sistema");
        case LogCategory::update:
            return QStringLiteral("Atualização");
    }
    return QString();
}

namespace {

// "yyyy-MM-dd HH:mm:ss" written digit by digit: a pattern formatter parses its pattern at every
// call, and every REST call writes a line.
void appendTimestamp(QString& line, const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    char buffer[20];
    const auto two = [&buffer](int at, int value) {
        buffer[at] = char('0' + value / 10 % 10);
        buffer[at + 1] = char('0' + value % 10);
    };
    const int year = d.year();
    if (year < 0 || year > 9999) {
        line += QLocale::c().toString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return;
    }
    two(0, year / 100);
    two(2, year % 100);
    buffer[4] = '-';
    two(5, d.month());
    buffer[7] = '-';
    two(8, d.day());
    buffer[10] = ' ';
    two(11, t.hour());
    buffer[13] = ':';
    two(14, t.minute());
    buffer[16] = ':';
    two(17, t.second());
    line += QLatin1String(buffer, 19);
}

QLatin1String paddedLevel(LogLevel level) {
    switch (level) {
        case LogLevel::info:
            return QLatin1String("INFO   ");
        case LogLevel::warning:
            return QLatin1String("WARNING");
        case LogLevel::error:
            return QLatin1String("ERROR  ");
    }
    return QLatin1String("       ");
}

}  // namespace

QString LogEntry::formatted() const {
    QString line;
    line.reserve(40 + message.size() + (detail ? detail->size() + 3 : 0));
    appendTimestamp(line, time);
    line += QLatin1Char(' ');
    line += paddedLevel(level);
    line += QLatin1String(" [");
    line += logCategoryName(category).leftJustified(6, QLatin1Char(' '));
    line += QLatin1String("] ");
    line += message;
    if (detail) {
        line += QLatin1String(" | ");
        line += *detail;
    }
    return line;
}

AppLogger& AppLogger::instance() {
    static AppLogger logger;
    return logger;
}

AppLogger::AppLogger() : AppLogger(Options{}) {}

AppLogger::AppLogger(Options options) : _options(std::move(options)), _countStart(Clock::now()) {}

AppLogger::~AppLogger() = default;

void AppLogger::init() {
    try {
        const QString documents =
            _options.documentsFolder
                ? _options.documentsFolder()
                : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty()) throw std::runtime_error("pasta de documentos indisponível");
        const QString folder = documents + QStringLiteral("/Quellix/logs");
        if (!QDir().mkpath(folder))
            throw std::runtime_error(("não foi possível criar " + folder).toStdString());
        const QString date =
            QLocale::c().toString(Clock::now().date(), QStringLiteral("yyyy-MM-dd"));
        const QString path = folder + QStringLiteral("/app_") + date + QStringLiteral(".log");
        _file.setFileName(path);
        // A folder that exists but may not be written (read-only, another user's) would leave a
        // path named for a file that never grows: the log is then kept in memory only.
        if (!_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            throw std::runtime_error(("não foi possível escrever em " + path).toStdString());
        _logFilePath = path;
        _hasFile = true;
        _writing = true;
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[AppLogger] Falha ao iniciar: ") +
                                  QString::fromUtf8(e.what());
        _hasFile = false;
        _writing = false;
        _logFilePath = QStringLiteral("N/A");
    }
    log(LogCategory::system, QStringLiteral("App iniciado"), _logFilePath);
}

void AppLogger::log(LogCategory category, const QString& message,
                    const std::optional<QString>& detail, LogLevel level) {
    try {
        LogEntry entry{Clock::now(), level, category, message, detail};
        _entries.append(entry);
        if (_entries.size() > maxMemoryEntries) _entries.removeFirst();
        if (_hasFile) append(entry);
        countRequest(entry);
    } catch (...) {
        // The log must never take its caller down.
    }
}

void AppLogger::append(const LogEntry& entry) {
    // The file stays open between entries, unbuffered: each line goes to the operating system in
    // one write at once, without the caller waiting for the disk and without asking the file's
    // size first. A failed write closes the file so the next entry opens it again.
    if (!_file.isOpen() &&
        !_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        _writing = false;
        return;
    }
    const QByteArray line = (entry.formatted() + QLatin1Char('\n')).toUtf8();
    const qint64 written = _file.write(line);
    _writing = written == line.size();
    if (!_writing) {
        // A line cut off by a full disk would run into the next one: the file ends where the last
        // whole line did. Appends go to the end, so the cut part is the file's last bytes.
        const qint64 end = written > 0 ? _file.size() : -1;
        _file.close();
        if (end >= 0) QFile::resize(_file.fileName(), end - written);
    }
}

void AppLogger::countRequest(const LogEntry& entry) {
    if (entry.category != LogCategory::api || !entry.detail ||
        entry.message.startsWith(QLatin1String("REQS/min")))
        return;
    ++_requestsSinceStart;
    ++_requestsSinceCountLine;
    const QDateTime now = entry.time;
    if (_countStart.msecsTo(now) >= countIntervalMs) {
        const qint64 inMinute = _requestsSinceCountLine;
        _requestsSinceCountLine = 0;
        _countStart = now;
        log(LogCategory::api, QStringLiteral("REQS/min: %1  (total desde a abertura: %2)")
                                  .arg(inMinute)
                                  .arg(_requestsSinceStart));
    }
}
