#include "support/pdf_text.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/child_process.h"
#include "support/test_paths.h"
#include "support/test_waits.h"

namespace {

QString written(const QTemporaryDir& dir, const QByteArray& pdf) {
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return {};
    out.write(pdf);
    return file;
}

}  // namespace

namespace PdfText {

QString read(const QByteArray& pdf) {
    QTemporaryDir dir;
    const QString file = written(dir, pdf);
    if (file.isEmpty()) return {};
    QProcess text;
    ChildProcess::endsWithTest(text);
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!text.waitForFinished(TestWaits::limitMs)) return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

bool savePicture(const QByteArray& pdf, const QString& name) {
    QTemporaryDir dir;
    const QString file = written(dir, pdf);
    if (file.isEmpty() || !QDir().mkpath(TestPaths::screenshotDir())) return false;
    QProcess render;
    ChildProcess::endsWithTest(render);
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                  QStringLiteral("-singlefile"), file,
                  TestPaths::screenshotDir() + QLatin1Char('/') + name});
    return render.waitForFinished(TestWaits::limitMs) && render.exitCode() == 0;
}

}  // namespace PdfText
