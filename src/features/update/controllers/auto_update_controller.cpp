/*
 * Runs an update as one coroutine: check the version, download the installer, verify its
 * signature, start it and end the program. Each step begins only after the one before has
 * succeeded, and every failure goes through fail, which sets the error state, notifies listeners
 * and writes the log. The status doubles as the guard against a second run, while an error leaves
 * the way open for a new attempt.
 */
#include "features/update/controllers/auto_update_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <chrono>

#include <qcoro/qcorotimer.h>

#include "api/file_download.h"
#include "platform/code_signature.h"
#include "platform/process_launcher.h"
#include "util/app_logger.h"
#include "util/clock.h"

namespace {

// The version becomes part of a file name: only characters that cannot leave the folder or change
// the file's kind are accepted.
bool isSafeVersion(const QString& version) {
    // For example, "1.2.3" matches, while "a/b" and an empty version do not. The expression is
    // static, so it is built only once.
    static const QRegularExpression safe(QStringLiteral(R"(^[A-Za-z0-9._-]+$)"));
    return safe.match(version).hasMatch();
}

}  // namespace

AutoUpdateController::AutoUpdateController(CodeSignature& signature, ProcessLauncher& launcher,
                                           AutoUpdateOptions options, QObject* parent)
    : Controller(parent),
      _signature(signature),
      _launcher(launcher),
      _options(std::move(options)) {}

AutoUpdateController::~AutoUpdateController() = default;

AppLogger& AutoUpdateController::logger() const {
    return _options.logger ? *_options.logger : AppLogger::instance();
}

QStringList AutoUpdateController::installerArguments(const QString& installerLogPath) {
    return {QStringLiteral("/VERYSILENT"),          QStringLiteral("/SUPPRESSMSGBOXES"),
            QStringLiteral("/NORESTART"),           QStringLiteral("/CLOSEAPPLICATIONS"),
            QStringLiteral("/RESTARTAPPLICATIONS"), QStringLiteral("/LOG=") + installerLogPath};
}

// Unchanged values are dropped, so listeners are notified only when the fraction moves.
void AutoUpdateController::setProgress(double progress) {
    if (progress == _progress) return;
    _progress = progress;
    notify();
}

// Status and message are both set before notify, so a listener sees them together. Only the
// message is kept for display; the stage and the detail go to the log.
void AutoUpdateController::fail(const Failure& failure) {
    _status = AutoUpdateStatus::error;
    _errorMessage = failure.message;
    notify();
    QString detail = failure.message + QStringLiteral(" (etapa: ") + failure.stage + u')';
    if (!failure.detail.isEmpty()) detail += QStringLiteral(" — ") + failure.detail;
    logger().log(LogCategory::update, QStringLiteral("Falha na atualização automática"), detail,
                 LogLevel::error);
}

// The strings are taken by value because the coroutine outlives the caller's statement and still
// needs them after each co_await. The controller itself must also stay alive until it completes.
QCoro::Task<> AutoUpdateController::downloadAndInstall(QString url, QString version) {
    if (_status == AutoUpdateStatus::downloading || _status == AutoUpdateStatus::installing) {
        co_return;
    }
    // Set before the first co_await, so a second call made while this one is suspended is turned
    // away by the check above. Progress and the old error are cleared as well, for a retry after a
    // failure.
    _status = AutoUpdateStatus::downloading;
    _progress = 0;
    _errorMessage.reset();
    notify();
    logger().log(LogCategory::update, QStringLiteral("Iniciando atualização automática"),
                 QStringLiteral("versão: ") + version + QStringLiteral(" | url: ") + url);

    // Must come before the path is built, since the version goes straight into the file name.
    if (!isSafeVersion(version)) {
        fail({QStringLiteral("Versão do instalador inválida para o nome do arquivo"),
              QStringLiteral("arquivo"), version});
        co_return;
    }
    const QString tempFolder =
        _options.tempFolder.isEmpty() ? QDir::tempPath() : _options.tempFolder;
    const QString target = QDir::toNativeSeparators(
        QDir(tempFolder)
            .filePath(QStringLiteral("Quellix-Setup-") + version + QStringLiteral(".exe")));

    FileDownloadOptions download;
    download.stallTimeoutMs = _options.stallTimeoutMs;
    download.progress = [this](qint64 received, qint64 total) {
        // The casts keep this from being an integer division, which would stay at 0 until the end:
        // 30 of 120 bytes gives 0.25.
        setProgress(static_cast<double>(received) / static_cast<double>(total));
    };
    const QUrl address(url);
    const FileDownloadResult downloaded = co_await downloadFile(address, target, download);
    if (auto failure = downloadFailure(downloaded, url, target)) {
        fail(*failure);
        co_return;
    }
    // QFileInfo also reports 0 for a file that does not exist, so this catches a missing installer
    // as well as an empty one.
    const qint64 size = QFileInfo(target).size();
    if (size <= 0) {
        fail({emptyFileText, QStringLiteral("download"), target});
        co_return;
    }
    logger().log(LogCategory::update, QStringLiteral("Download concluído"),
                 target + QStringLiteral(" (") + QString::number(size) + QStringLiteral(" bytes)"));

    // Checks the file on disk against the configured publisher name. Nothing may start the
    // installer before this has passed.
    const SignatureVerdict verdict = co_await _signature.verify(target, _options.publisherName);
    if (!verdict.trusted) {
        fail({invalidSignatureText, QStringLiteral("assinatura"), verdict.reason});
        co_return;
    }

    // The status stays at installing through the exit delay, so no second installer can be started
    // in that time.
    _status = AutoUpdateStatus::installing;
    notify();

    // The installer's log goes in the folder of the application's log. Without a real path, either
    // empty or "N/A", there is no such folder, and the update fails before anything is started.
    const QString appLog =
        _options.appLogFilePath ? _options.appLogFilePath() : logger().logFilePath();
    if (appLog.isEmpty() || appLog == QStringLiteral("N/A")) {
        fail({QStringLiteral(
                  "O log do aplicativo não tem arquivo; sem pasta para o log do instalador"),
              QStringLiteral("instalação"),
              {}});
        co_return;
    }
    // The time in the name keeps the logs of separate attempts apart: one started at 14:05:07 ends
    // in _140507.log.
    const QString installerLog = QDir::toNativeSeparators(
        QDir(QFileInfo(appLog).absolutePath())
            .filePath(QStringLiteral("installer_") +
                      Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                      QStringLiteral(".log")));
    const QStringList arguments = installerArguments(installerLog);
    logger().log(LogCategory::update, QStringLiteral("Executando instalador silencioso"),
                 QStringList{target, arguments.join(u' ')}.join(u' '));
    if (!_launcher.startDetached(target, arguments)) {
        fail({QStringLiteral("Não foi possível iniciar o instalador"), QStringLiteral("instalação"),
              target});
        co_return;
    }
    logger().log(LogCategory::update,
                 QStringLiteral("Instalador iniciado — encerrando o app para liberar os arquivos"));
    // Waits without blocking, so the event loop keeps running until the program ends. This is
    // reached only when the installer has started; a failed start returns above and leaves the
    // program open.
    co_await QCoro::sleepFor(std::chrono::milliseconds(_options.exitDelayMs));
    if (_options.exitProgram) {
        _options.exitProgram(0);
    } else {
        QCoreApplication::exit(0);
    }
}

// Turns each outcome into a message, a stage and a detail. A write failure is the one that names
// the target file and the file stage; the others give the address and the download stage.
std::optional<AutoUpdateController::Failure> AutoUpdateController::downloadFailure(
    const FileDownloadResult& result, const QString& url, const QString& target) const {
    const QString stage = QStringLiteral("download");
    switch (result.outcome) {
        case FileDownloadResult::Outcome::done:
            return std::nullopt;
        case FileDownloadResult::Outcome::invalidAddress:
            return Failure{QStringLiteral("Endereço de download inválido"), stage, url};
        case FileDownloadResult::Outcome::httpStatus:
            return Failure{httpStatusText + QString::number(result.httpStatus), stage, url};
        case FileDownloadResult::Outcome::writeFailed:
            return Failure{
                QStringLiteral("Não foi possível gravar o instalador: ") + result.errorText,
                QStringLiteral("arquivo"), target};
        case FileDownloadResult::Outcome::stalled:
            // Dividing by 1000.0 keeps fractions: 60000 reads as 60 s and 1500 as 1.5 s.
            return Failure{QStringLiteral("Download parado: nada recebido em %1 s")
                               .arg(_options.stallTimeoutMs / 1000.0),
                           stage, url};
        case FileDownloadResult::Outcome::networkFailed:
            return Failure{QStringLiteral("Falha no download: ") + result.errorText, stage, url};
    }
    // The switch has no default, so an outcome outside the listed cases ends here and still counts
    // as a failure.
    return Failure{QStringLiteral("Falha no download: ") + result.errorText, stage, url};
}
