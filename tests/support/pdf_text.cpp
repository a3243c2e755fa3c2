/*
 * Turns PDF bytes into something a test can check by handing them to command-line tools. The PDF
 * is first written to a temporary folder, then one tool runs on that file: text and page size come
 * back through the tool's standard output, while the picture is written straight to the screenshot
 * folder. The calls share no state.
 */
#include "support/pdf_text.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/child_process.h"
#include "support/test_paths.h"
#include "support/test_waits.h"

namespace {

// The path is good only while the caller's folder lives, so the caller keeps it until its tool has
// ended. The file is closed on return, which flushes the bytes before the tool opens it.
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

QSizeF firstPageSize(const QByteArray& pdf) {
    QTemporaryDir dir;
    const QString file = written(dir, pdf);
    if (file.isEmpty()) return {};
    QProcess info;
    ChildProcess::endsWithTest(info);
    info.start(QStringLiteral("pdfinfo"), {file});
    if (!info.waitForFinished(TestWaits::limitMs)) return {};
    // "Page size:      595.28 x 841.89 pts (A4)"
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch found =
        size.match(QString::fromUtf8(info.readAllStandardOutput()));
    if (!found.hasMatch()) return {};
    // For the line shown above this gives QSizeF(595.28, 841.89).
    return QSizeF(found.captured(1).toDouble(), found.captured(2).toDouble());
}

bool savePicture(const QByteArray& pdf, const QString& name) {
    QTemporaryDir dir;
    const QString file = written(dir, pdf);
    if (file.isEmpty() || !QDir().mkpath(TestPaths::screenshotDir())) return false;
    QProcess render;
    ChildProcess::endsWithTest(render);
    // With -singlefile pdftoppm adds no page number, so the file is name.png. At 60 dots an inch,
    // 595.28 points become about 496 pixels.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                  QStringLiteral("-singlefile"), file,
                  TestPaths::screenshotDir() + QLatin1Char('/') + name});
    return render.waitForFinished(TestWaits::limitMs) && render.exitCode() == 0;
}

}  // namespace PdfText
