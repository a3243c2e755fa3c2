#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How one cell of a spreadsheet looks. Colours are opaque: the file format keeps no alpha.
struct SpreadsheetStyle final {
    bool bold = false;
    std::optional<QColor> fontColor;
    std::optional<QColor> fillColor;
    // An Excel number format ("0.00", "#,##0.00"); the General format when empty.
    QString numberFormat;

    bool operator==(const SpreadsheetStyle&) const = default;
    bool isDefault() const { return *this == SpreadsheetStyle{}; }
};

// One cell: a text (stored as text whatever it holds, "=1+1" included), a number, or nothing.
class SpreadsheetCell final {
public:
    enum class Kind { empty, text, number };

    SpreadsheetCell() = default;
    static SpreadsheetCell text(QString value, SpreadsheetStyle style = {});
    static SpreadsheetCell number(double value, SpreadsheetStyle style = {});
    // An empty cell that still carries a style (a fill across a header row, say).
    static SpreadsheetCell blank(SpreadsheetStyle style = {});

    Kind kind() const { return _kind; }
    const QString& textValue() const { return _text; }
    double numberValue() const { return _number; }
    const SpreadsheetStyle& style() const { return _style; }

private:
    Kind _kind = Kind::empty;
    QString _text;
    double _number = 0;
    SpreadsheetStyle _style;
};

using SpreadsheetRow = QList<SpreadsheetCell>;

// One worksheet: its name, its rows from the first one down, and the widths of the columns that
// have one (in the writer's character units; the others keep the default width).
class SpreadsheetSheet final {
public:
    explicit SpreadsheetSheet(QString name) : _name(std::move(name)) {}

    const QString& name() const { return _name; }
    void setName(QString name) { _name = std::move(name); }

    void appendRow(SpreadsheetRow row) { _rows.append(std::move(row)); }
    const QList<SpreadsheetRow>& rows() const { return _rows; }

    void setColumnWidth(int column, double width);
    // The widths of the first columns, in order.
    void setColumnWidths(const QList<double>& widths);
    // A report's header row: each title bold, in white on `fill`.
    void appendHeaderRow(const QStringList& titles, const QColor& fill);
    // The width of each column from the first one; none where it was not set.
    const QList<std::optional<double>>& columnWidths() const { return _columnWidths; }

private:
    QString _name;
    QList<SpreadsheetRow> _rows;
    QList<std::optional<double>> _columnWidths;
};

// A workbook to be written as one .xlsx file by SpreadsheetWriter. It starts with its default
// sheet, "Sheet1", which a report may rename before it writes into it.
class SpreadsheetWorkbook final {
public:
    static inline const QString defaultSheetName = QStringLiteral("Sheet1");

    SpreadsheetWorkbook();

    SpreadsheetSheet& defaultSheet() { return _sheets.first(); }
    // A further sheet after the existing ones.
    SpreadsheetSheet& addSheet(QString name);

    const QList<SpreadsheetSheet>& sheets() const { return _sheets; }

private:
    QList<SpreadsheetSheet> _sheets;
};
