#pragma once

#include <QString>

class SpreadsheetWorkbook;

// Writes a workbook as an .xlsx file on the spreadsheet library. It lives in a module of its own
// (quellix_spreadsheet), beside the program, that SpreadsheetWriter loads at the first export.
class SpreadsheetFileWriter {
public:
    // The module's file name without "lib" and ".so" (as QLibrary takes it).
    static constexpr const char* moduleName = "quellix_spreadsheet";
    static constexpr const char* entryPoint = "quellixCreateSpreadsheetFileWriter";

    virtual ~SpreadsheetFileWriter() = default;
    // Writes the file at `path`, the library's scratch files in `scratchFolder`. Empty when the
    // file was written, else why not (for the log).
    virtual QString write(const SpreadsheetWorkbook& workbook, const QString& path,
                          const QString& scratchFolder) = 0;
};
