#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"

class CodeSignature;
class ProcessLauncher;
class AppLogger;
struct FileDownloadResult;

enum class AutoUpdateStatus { idle, downloading, installing, error };

struct AutoUpdateOptions final {
    // The system's temporary folder when empty.
    QString tempFolder;
    // The common name that the installer's signing certificate must carry.
    QString publisherName = QStringLiteral("Quellix");
    // Between starting the installer and ending the program, so the log line reaches the file.
    int exitDelayMs = 500;
    // A download that receives nothing for this long fails.
    int stallTimeoutMs = 60'000;
    // Ends the program; QCoreApplication::exit when empty.
    std::function<void(int exitCode)> exitProgram;
    // Where the application log is written; the process-wide log's when empty.
    std::function<QString()> appLogFilePath;
    // The log to write to; the process-wide one when null.
    AppLogger* logger = nullptr;
};

// Downloads the installer of the newest version, checks its code signature, starts it silently
// and ends the program so that the installer can replace it.
class AutoUpdateController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AutoUpdateController)

public:
    AutoUpdateController(CodeSignature& signature, ProcessLauncher& launcher,
                         AutoUpdateOptions options = {}, QObject* parent = nullptr);
    ~AutoUpdateController() override;

    AutoUpdateStatus status() const { return _status; }
    // 0 to 1; stays 0 when the answer gives no length.
    double progress() const { return _progress; }
    const std::optional<QString>& errorMessage() const { return _errorMessage; }

    // Completes when it has failed; on success the program ends. A call while an update is already
    // running does nothing.
    QCoro::Task<> downloadAndInstall(QString url, QString version);

    // The installer's switches: no window, no message boxes, no reboot, close and restart this
    // program, and write its log to installerLogPath.
    static QStringList installerArguments(const QString& installerLogPath);

    static inline const QString emptyFileText = QStringLiteral("Arquivo baixado está vazio");
    static inline const QString httpStatusText = QStringLiteral("Download falhou com status HTTP ");
    static inline const QString invalidSignatureText =
        QStringLiteral("A assinatura digital do instalador não é válida");

private:
    struct Failure {
        QString message;
        QString stage;
        QString detail;
    };
    // What a download that did not succeed reads as; none for one that did.
    std::optional<Failure> downloadFailure(const FileDownloadResult& result, const QString& url,
                                           const QString& target) const;
    void setProgress(double progress);
    void fail(const Failure& failure);
    AppLogger& logger() const;

    CodeSignature& _signature;
    ProcessLauncher& _launcher;
    AutoUpdateOptions _options;
    AutoUpdateStatus _status = AutoUpdateStatus::idle;
    double _progress = 0;
    std::optional<QString> _errorMessage;
};
