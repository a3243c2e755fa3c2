#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// The first sheet of an .xlsx file as the file holds it, for checking what a report wrote: the
// column widths, each cell's type ("s" for a shared text, "" for a number) and value (the text
// itself for a shared text), the style index of each cell and the styles part.
struct XlsxSheet final {
    QList<double> widths;
    // "A1" → (type, value)
    QHash<QString, QPair<QString, QString>> cells;
    QHash<QString, int> styles;
    QByteArray stylesXml;

    // Unzips the file's parts (with the system's unzip) and reads them.
    static XlsxSheet read(const QByteArray& xlsx);
    // The values of a row from column A on, `count` of them.
    QStringList row(int number, int count) const;
};
