/*
 * Builds the in-memory model that a report fills before it is encoded: cells made by kind, rows
 * appended to sheets, sheets appended to a workbook. Nothing is checked against the file format
 * here; that happens when the workbook is written.
 */
#include "helper/export/spreadsheet_workbook.h"

SpreadsheetCell SpreadsheetCell::text(QString value, SpreadsheetStyle style) {
    SpreadsheetCell cell;
    cell._kind = Kind::text;
    cell._text = std::move(value);
    cell._style = std::move(style);
    return cell;
}

SpreadsheetCell SpreadsheetCell::number(double value, SpreadsheetStyle style) {
    SpreadsheetCell cell;
    cell._kind = Kind::number;
    cell._number = value;
    cell._style = std::move(style);
    return cell;
}

SpreadsheetCell SpreadsheetCell::blank(SpreadsheetStyle style) {
    SpreadsheetCell cell;
    cell._style = std::move(style);
    return cell;
}

void SpreadsheetSheet::setColumnWidth(int column, double width) {
    // Widths are stored by position, so the list is padded with unset entries up to the column:
    // setting column 3 on an empty list leaves 0 to 2 unset and makes four entries.
    if (column < 0) return;
    while (_columnWidths.size() <= column) _columnWidths.append(std::nullopt);
    _columnWidths[column] = width;
}

void SpreadsheetSheet::setColumnWidths(const QList<double>& widths) {
    for (int column = 0; column < widths.size(); ++column) setColumnWidth(column, widths[column]);
}

void SpreadsheetSheet::appendHeaderRow(const QStringList& titles, const QColor& fill) {
    SpreadsheetStyle header;
    header.bold = true;
    header.fontColor = QColor(Qt::white);
    header.fillColor = fill;
    SpreadsheetRow row;
    for (const QString& title : titles) row.append(SpreadsheetCell::text(title, header));
    appendRow(std::move(row));
}

// defaultSheet() takes the first element unchecked and relies on this sheet being there.
SpreadsheetWorkbook::SpreadsheetWorkbook() {
    _sheets.append(SpreadsheetSheet(defaultSheetName));
}

// Adding another sheet may move the list's elements, so use the returned reference before the next
// addSheet().
SpreadsheetSheet& SpreadsheetWorkbook::addSheet(QString name) {
    _sheets.append(SpreadsheetSheet(std::move(name)));
    return _sheets.last();
}
