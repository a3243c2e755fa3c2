#pragma once

#include <QByteArray>
#include <QString>

class SpreadsheetWorkbook;

// The one way every report writes a spreadsheet: the workbook's sheets, cells, styles and column
// widths as the bytes of an .xlsx file.
class SpreadsheetWriter final {
public:
    SpreadsheetWriter() = delete;

    // What the reports show after "Não foi possível exportar: " when no file comes out.
    static inline const QString encodeFailedMessage = QStringLiteral("Falha ao gerar o arquivo.");

    // Throws ExportError with encodeFailedMessage when the file cannot be produced (a sheet name
    // the format refuses, a text longer than a cell holds, no room for the file).
    static QByteArray encode(const SpreadsheetWorkbook& workbook);
};
