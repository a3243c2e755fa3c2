#include "helper/export/spreadsheet_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "helper/export/export_error.h"
#include "helper/export/spreadsheet_file_writer.h"
#include "platform/module_library.h"
#include "util/app_logger.h"

namespace {

[[noreturn]] void failEncoding(const QString& detail) {
    AppLogger::instance().log(LogCategory::system, SpreadsheetWriter::encodeFailedMessage, detail,
                              LogLevel::error);
    throw ExportError(SpreadsheetWriter::encodeFailedMessage);
}

// The writer on the spreadsheet library, from its module, loaded at the first export: the
// library and what it brings (zip, crypto) are not needed to start. Tried again at each export
// while it cannot be loaded, so that a module put back in place serves without a restart.
SpreadsheetFileWriter& fileWriter() {
    static std::unique_ptr<SpreadsheetFileWriter> writer;
    if (!writer) {
        QString error;
        using Create = SpreadsheetFileWriter* (*)();
        const auto make = reinterpret_cast<Create>(
            ModuleLibrary::resolve(QString(), SpreadsheetFileWriter::moduleName,
                                   SpreadsheetFileWriter::entryPoint, &error));
        if (!make) failEncoding(error);
        writer.reset(make());
    }
    return *writer;
}

}  // namespace

QByteArray SpreadsheetWriter::encode(const SpreadsheetWorkbook& workbook) {
    SpreadsheetFileWriter& writer = fileWriter();
    // The writer puts its file on disk; a private folder keeps it from anybody else until it is
    // read back and removed.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quellix-xlsx-XXXXXX"));
    if (!dir.isValid()) failEncoding(dir.errorString());
    const QString path = dir.filePath(QStringLiteral("workbook.xlsx"));
    const QString failure = writer.write(workbook, path, dir.path());
    if (!failure.isEmpty()) failEncoding(failure);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) failEncoding(file.errorString());
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) failEncoding(path);
    return bytes;
}
