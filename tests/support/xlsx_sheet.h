#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One sheet of an .xlsx file (the first unless told) as the file holds it, for checking what a
// report wrote: the column widths, each cell's type ("s" for a shared text, "" for a number) and
// value (the text itself for a shared text), the style index of each cell and the styles part.
struct XlsxSheet final {
    QList<double> widths;
    // "A1" → (type, value)
    QHash<QString, QPair<QString, QString>> cells;
    QHash<QString, int> styles;
    QByteArray stylesXml;

    // How a cell looks, its style resolved through the styles part: bold, the text colour and
    // the fill, each colour as the file writes it ("FFFFFFFF").
    struct Look final {
        bool bold = false;
        QString fontRgb;
        QString fillRgb;
    };
    Look look(const QString& cell) const;

    // Unzips the file's parts (with the system's unzip) and reads them; `sheet` counts from 1.
    static XlsxSheet read(const QByteArray& xlsx, int sheet = 1);
    // The names of the workbook's sheets, in their order.
    static QStringList sheetNames(const QByteArray& xlsx);
    // The values of a row from column A on, `count` of them.
    QStringList row(int number, int count) const;
};
