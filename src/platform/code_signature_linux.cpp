#include "platform/code_signature_linux.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <chrono>

#include <qcoro/qcorosignal.h>

OsslsigncodeSignature::OsslsigncodeSignature() : OsslsigncodeSignature(Options{}) {}

OsslsigncodeSignature::OsslsigncodeSignature(Options options) : _options(std::move(options)) {}

QCoro::Task<SignatureVerdict> OsslsigncodeSignature::verify(QString filePath,
                                                            QString expectedPublisher) {
    const QString program = _options.program.isEmpty()
                                ? QStandardPaths::findExecutable(QStringLiteral("osslsigncode"))
                                : _options.program;
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) {
        co_return SignatureVerdict::rejected(QStringLiteral("osslsigncode não encontrado"));
    }
    if (expectedPublisher.isEmpty()) {
        co_return SignatureVerdict::rejected(QStringLiteral("nenhum editor esperado configurado"));
    }
    if (!QFileInfo(filePath).isFile()) {
        co_return SignatureVerdict::rejected(QStringLiteral("arquivo não encontrado"));
    }

    // Arguments go as a list, never through a shell: the path comes from outside text.
    QStringList arguments{QStringLiteral("verify"), QStringLiteral("-in"), filePath};
    if (!_options.caFile.isEmpty()) arguments << QStringLiteral("-CAfile") << _options.caFile;

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const auto limit = std::chrono::milliseconds(_options.timeoutMs);
    // The end of the process is awaited here rather than through the coroutine library's own
    // compiled process waits, which crash when a program built by another compiler awaits them;
    // its start is not awaited apart, since started() is a private signal whose argument reaches
    // the waiting handler as a null reference. Nothing runs the event loop between the state read
    // and the connection the wait makes, so the signal cannot fall between them.
    bool finished = process.state() == QProcess::NotRunning;
    if (!finished) {
        finished = (co_await qCoro(&process, &QProcess::finished, limit)).has_value();
    }
    if (process.error() == QProcess::FailedToStart) {
        co_return SignatureVerdict::rejected(QStringLiteral("osslsigncode não iniciou: ") +
                                             process.errorString());
    }
    if (!finished) {
        process.kill();
        process.waitForFinished(1000);
        co_return SignatureVerdict::rejected(QStringLiteral("osslsigncode não respondeu"));
    }
    const QString report = QString::fromUtf8(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        co_return SignatureVerdict::rejected(QStringLiteral("assinatura ausente ou não confiável"));
    }
    const QString signer = signerCommonName(report);
    if (signer != expectedPublisher) {
        co_return SignatureVerdict::rejected(QStringLiteral("assinado por outro editor: ") +
                                             (signer.isEmpty() ? QStringLiteral("?") : signer));
    }
    co_return SignatureVerdict::ok();
}

QString OsslsigncodeSignature::signerCommonName(const QString& report) {
    // The report lists the signer's certificate first ("Signer's certificate:", then
    // "Subject: /CN=.../O=..."); later Subject lines belong to the chain and the timestamp.
    const qsizetype start = report.indexOf(QStringLiteral("Signer's certificate:"));
    if (start < 0) return {};
    static const QRegularExpression subject(QStringLiteral(R"(^\s*Subject:\s*(.*)$)"),
                                            QRegularExpression::MultilineOption);
    const auto match = subject.match(report, start);
    if (!match.hasMatch()) return {};
    const QStringList fields = match.captured(1).trimmed().split(u'/', Qt::SkipEmptyParts);
    for (const QString& field : fields) {
        if (field.startsWith(QStringLiteral("CN="))) return field.mid(3);
    }
    return {};
}

std::unique_ptr<CodeSignature> CodeSignature::createDefault() {
    return std::make_unique<OsslsigncodeSignature>();
}
