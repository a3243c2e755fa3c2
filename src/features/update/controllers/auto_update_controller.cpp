#include "features/update/controllers/auto_update_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <chrono>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

#include "helper/my_http_overrides.h"
#include "platform/code_signature.h"
#include "platform/process_launcher.h"
#include "util/app_logger.h"
#include "util/clock.h"

namespace {

// The version becomes part of a file name: only characters that cannot leave the folder or change
// the file's kind are accepted.
bool isSafeVersion(const QString& version) {
    static const QRegularExpression safe(QStringLiteral(R"(^[A-Za-z0-9._-]+$)"));
    return safe.match(version).hasMatch();
}

struct DeleteLater {
    void operator()(QObject* object) const {
        if (object) object->deleteLater();
    }
};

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

void AutoUpdateController::setProgress(double progress) {
    if (progress == _progress) return;
    _progress = progress;
    notify();
}

void AutoUpdateController::fail(const Failure& failure) {
    _status = AutoUpdateStatus::error;
    _errorMessage = failure.message;
    notify();
    QString detail = failure.message + QStringLiteral(" (etapa: ") + failure.stage + u')';
    if (!failure.detail.isEmpty()) detail += QStringLiteral(" — ") + failure.detail;
    logger().log(LogCategory::update, QStringLiteral("Falha na atualização automática"), detail,
                 LogLevel::error);
}

QCoro::Task<> AutoUpdateController::downloadAndInstall(QString url, QString version) {
    if (_status == AutoUpdateStatus::downloading || _status == AutoUpdateStatus::installing) {
        co_return;
    }
    _status = AutoUpdateStatus::downloading;
    _progress = 0;
    _errorMessage.reset();
    notify();
    logger().log(LogCategory::update, QStringLiteral("Iniciando atualização automática"),
                 QStringLiteral("versão: ") + version + QStringLiteral(" | url: ") + url);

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

    if (auto failure = co_await download(url, target)) {
        fail(*failure);
        co_return;
    }
    const qint64 size = QFileInfo(target).size();
    if (size <= 0) {
        fail({emptyFileText, QStringLiteral("download"), target});
        co_return;
    }
    logger().log(LogCategory::update, QStringLiteral("Download concluído"),
                 target + QStringLiteral(" (") + QString::number(size) + QStringLiteral(" bytes)"));

    const SignatureVerdict verdict = co_await _signature.verify(target, _options.publisherName);
    if (!verdict.trusted) {
        fail({invalidSignatureText, QStringLiteral("assinatura"), verdict.reason});
        co_return;
    }

    _status = AutoUpdateStatus::installing;
    notify();

    const QString appLog =
        _options.appLogFilePath ? _options.appLogFilePath() : logger().logFilePath();
    if (appLog.isEmpty() || appLog == QStringLiteral("N/A")) {
        fail({QStringLiteral(
                  "O log do aplicativo não tem arquivo; sem pasta para o log do instalador"),
              QStringLiteral("instalação"),
              {}});
        co_return;
    }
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
    co_await QCoro::sleepFor(std::chrono::milliseconds(_options.exitDelayMs));
    if (_options.exitProgram) {
        _options.exitProgram(0);
    } else {
        QCoreApplication::exit(0);
    }
}

QCoro::Task<std::optional<AutoUpdateController::Failure>> AutoUpdateController::download(
    const QString& url, const QString& target) {
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != u"http" && scheme != u"https")) {
        co_return Failure{QStringLiteral("Endereço de download inválido"),
                          QStringLiteral("download"), url};
    }

    // A client of its own: the REST client's headers (the token above all) must not go to the
    // download host.
    std::unique_ptr<QNetworkAccessManager, DeleteLater> client(MyHttpOverrides::createHttpClient());
    QFile file(target);
    QTimer stallTimer;
    stallTimer.setSingleShot(true);
    stallTimer.setInterval(_options.stallTimeoutMs);
    std::optional<Failure> failure;
    bool headChecked = false;
    bool stalled = false;
    qint64 received = 0;
    qint64 total = -1;

    QNetworkRequest request(address);
    std::unique_ptr<QNetworkReply, DeleteLater> reply(client->get(request));
    QNetworkReply* r = reply.get();
    // Stopping from inside the reply's own signals is deferred, so that the coroutine never
    // resumes in the middle of one of them.
    const auto stop = [r] {
        QTimer::singleShot(0, r, [r] {
            if (r->isRunning()) r->abort();
        });
    };

    const auto checkHead = [&]() -> bool {
        if (headChecked) return !failure;
        const QVariant statusValue = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!statusValue.isValid()) return true;
        const int status = statusValue.toInt();
        if (status >= 300 && status < 400 &&
            r->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid()) {
            return true;  // the client follows it; the final answer decides
        }
        headChecked = true;
        if (status != 200) {
            // The rest of the error answer is let through unread; stopping the reply here would
            // report a second error on it.
            failure =
                Failure{httpStatusText + QString::number(status), QStringLiteral("download"), url};
            return false;
        }
        // Never write through whatever may already stand under the name.
        QFile::remove(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            failure = Failure{
                QStringLiteral("Não foi possível gravar o instalador: ") + file.errorString(),
                QStringLiteral("arquivo"), target};
            stop();
            return false;
        }
        const QVariant length = r->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid()) total = length.toLongLong();
        return true;
    };
    const auto takeBody = [&] {
        if (!checkHead() || !file.isOpen() || !r->isOpen()) return;
        const QByteArray piece = r->readAll();
        if (piece.isEmpty()) return;
        if (file.write(piece) != piece.size()) {
            failure = Failure{
                QStringLiteral("Não foi possível gravar o instalador: ") + file.errorString(),
                QStringLiteral("arquivo"), target};
            stop();
            return;
        }
        received += piece.size();
        if (total > 0) setProgress(static_cast<double>(received) / static_cast<double>(total));
    };

    QObject::connect(r, &QNetworkReply::metaDataChanged, r, [&] { checkHead(); });
    QObject::connect(r, &QNetworkReply::readyRead, r, [&] {
        stallTimer.start();
        takeBody();
    });
    QObject::connect(&stallTimer, &QTimer::timeout, r, [&] {
        stalled = true;
        r->abort();
    });
    stallTimer.start();
    if (!r->isFinished()) co_await qCoro(r, &QNetworkReply::finished);
    stallTimer.stop();
    QObject::disconnect(r, nullptr, nullptr, nullptr);

    if (!failure) takeBody();
    if (!failure) {
        if (stalled) {
            failure = Failure{QStringLiteral("Download parado: nada recebido em %1 s")
                                  .arg(_options.stallTimeoutMs / 1000.0),
                              QStringLiteral("download"), url};
        } else if (!headChecked) {
            failure = Failure{QStringLiteral("Falha no download: ") + r->errorString(),
                              QStringLiteral("download"), url};
        } else if (r->error() != QNetworkReply::NoError) {
            failure = Failure{QStringLiteral("Falha no download: ") + r->errorString(),
                              QStringLiteral("download"), url};
        }
    }
    if (file.isOpen()) file.close();
    co_return failure;
}
