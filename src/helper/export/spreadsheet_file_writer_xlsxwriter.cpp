/*
 * Turns a workbook model into an .xlsx file through libxlsxwriter, behind an interface that the
 * program reaches by one exported C function. A write opens the library's workbook, copies the
 * sheets in order, cell by cell, and closes it, which is the step that puts the file on disk. One
 * format cache serves all the sheets. A refused sheet, width or cell is thrown as a WriteFailure,
 * which write() catches and returns as text.
 */
#include "helper/export/spreadsheet_file_writer.h"

#include <QColor>
#include <QFile>
#include <QList>

#include <xlsxwriter.h>

#include <cmath>
#include <memory>
#include <utility>

#include "helper/export/spreadsheet_workbook.h"

namespace {

// libxlsxwriter reads 0 as "no colour": black has a code of its own.
lxw_color_t xlsxColor(const QColor& color) {
    // The mask drops the alpha byte: opaque black, 0xFF000000, becomes 0 and is swapped for the
    // library's code, while opaque white, 0xFFFFFFFF, becomes 0xFFFFFF and passes as it is.
    const lxw_color_t rgb = static_cast<lxw_color_t>(color.rgb() & 0xFFFFFF);
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

// The workbook's formats, one per distinct style, made on first use.
class XlsxFormats final {
public:
    explicit XlsxFormats(lxw_workbook* workbook) : _workbook(workbook) {}

    // Null stands for "no format": for the default style, and when a format cannot be allocated,
    // in which case the cell is written without its style. The workbook owns the formats and frees
    // them on closing, so the pointers end with it.
    lxw_format* formatFor(const SpreadsheetStyle& style) {
        if (style.isDefault()) return nullptr;
        for (const auto& [known, format] : _formats)
            if (known == style) return format;
        lxw_format* format = workbook_add_format(_workbook);
        if (!format) return nullptr;
        if (style.bold) format_set_bold(format);
        if (style.fontColor) format_set_font_color(format, xlsxColor(*style.fontColor));
        if (style.fillColor) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, xlsxColor(*style.fillColor));
        }
        if (!style.numberFormat.isEmpty()) {
            const QByteArray code = style.numberFormat.toUtf8();
            format_set_num_format(format, code.constData());
        }
        _formats.append({style, format});
        return format;
    }

private:
    lxw_workbook* _workbook;
    QList<std::pair<SpreadsheetStyle, lxw_format*>> _formats;
};

// workbook_close both writes the file and frees the workbook. As a deleter it runs when an
// exception ends a write early; its result is dropped, since the first failure is already on its
// way to the log.
struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

// Why the file could not be written, for the log; caught where the module is entered.
struct WriteFailure {
    QString detail;
};

[[noreturn]] void failEncoding(const QString& detail) {
    throw WriteFailure{detail};
}

// Row and column arrive counted from 0 and are reported counted from 1: row 0, column 2 reads
// "linha 1, coluna 3".
void checkWrite(lxw_error error, const QString& sheet, qsizetype row, qsizetype column) {
    if (error == LXW_NO_ERROR) return;
    failEncoding(QStringLiteral("%1, linha %2, coluna %3: %4")
                     .arg(sheet)
                     .arg(row + 1)
                     .arg(column + 1)
                     .arg(QString::fromUtf8(lxw_strerror(error))));
}

void writeSheet(lxw_workbook* workbook, XlsxFormats& formats, const SpreadsheetSheet& sheet) {
    // The writer would quietly name an unnamed sheet itself; a report's sheet keeps its name.
    if (sheet.name().isEmpty()) failEncoding(QStringLiteral("folha sem nome"));
    const QByteArray name = sheet.name().toUtf8();
    // The writer refuses a bad name without saying why; asking first gives the reason for the log.
    const lxw_error nameError = workbook_validate_sheet_name(workbook, name.constData());
    // The check also covers names already used in this workbook, so it has to come before the
    // sheet is added.
    if (nameError != LXW_NO_ERROR)
        failEncoding(sheet.name() + QStringLiteral(": ") +
                     QString::fromUtf8(lxw_strerror(nameError)));
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, name.constData());
    if (!worksheet) failEncoding(sheet.name());

    const auto& widths = sheet.columnWidths();
    for (qsizetype column = 0; column < widths.size(); ++column) {
        if (!widths[column]) continue;
        const auto col = static_cast<lxw_col_t>(column);
        // First and last column are the same, so the width applies to this column alone.
        checkWrite(worksheet_set_column(worksheet, col, col, *widths[column], nullptr),
                   sheet.name(), 0, column);
    }

    const auto& rows = sheet.rows();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r);
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const SpreadsheetCell& cell = rows[r][c];
            const auto col = static_cast<lxw_col_t>(c);
            lxw_format* format = formats.formatFor(cell.style());
            lxw_error error = LXW_NO_ERROR;
            switch (cell.kind()) {
                case SpreadsheetCell::Kind::text: {
                    const QByteArray text = cell.textValue().toUtf8();
                    // A text above the library's length limit comes back as an error, which
                    // checkWrite turns into the end of the export.
                    error = worksheet_write_string(worksheet, row, col, text.constData(), format);
                    break;
                }
                case SpreadsheetCell::Kind::number:
                    // The file has no way to hold NaN or infinity: such an amount is unknown, and
                    // an empty cell says so without breaking the file.
                    error = std::isfinite(cell.numberValue())
                                ? worksheet_write_number(worksheet, row, col, cell.numberValue(),
                                                         format)
                                : worksheet_write_blank(worksheet, row, col, format);
                    break;
                // The library ignores a blank cell without a format, so a plain empty cell adds
                // nothing to the file.
                case SpreadsheetCell::Kind::empty:
                    error = worksheet_write_blank(worksheet, row, col, format);
                    break;
            }
            checkWrite(error, sheet.name(), r, c);
        }
    }
}

class XlsxSpreadsheetFileWriter final : public SpreadsheetFileWriter {
public:
    QString write(const SpreadsheetWorkbook& workbook, const QString& path,
                  const QString& scratchFolder) override {
        try {
            const QByteArray nativePath = QFile::encodeName(path);
            // Declared before `book`, so the buffer behind options.tmpdir outlives the workbook,
            // also when an exception unwinds the block.
            QByteArray tmpdir = QFile::encodeName(scratchFolder);
            lxw_workbook_options options{};
            options.constant_memory = 0;
            options.tmpdir = tmpdir.data();
            options.use_zip64 = 0;
            std::unique_ptr<lxw_workbook, WorkbookCloser> book(
                workbook_new_opt(nativePath.constData(), &options));
            if (!book) failEncoding(path);

            XlsxFormats formats(book.get());
            for (const SpreadsheetSheet& sheet : workbook.sheets())
                writeSheet(book.get(), formats, sheet);

            // release() gives up ownership first, so the deleter cannot close the same workbook
            // again. The close is explicit because it writes the file and its error must reach the
            // caller.
            const lxw_error closed = workbook_close(book.release());
            if (closed != LXW_NO_ERROR) failEncoding(QString::fromUtf8(lxw_strerror(closed)));
            return {};
        } catch (const WriteFailure& failure) {
            // An empty string means success to the caller, so a failure without detail answers
            // with the path.
            return failure.detail.isEmpty() ? path : failure.detail;
        }
    }
};

}  // namespace

// The one symbol the program looks up when it loads this module (see SpreadsheetWriter).
extern "C" Q_DECL_EXPORT SpreadsheetFileWriter* quellixCreateSpreadsheetFileWriter() {
    // The caller takes ownership; SpreadsheetWriter keeps the object in a unique_ptr. The
    // function's name must stay equal to SpreadsheetFileWriter::entryPoint.
    return new XlsxSpreadsheetFileWriter();
}
