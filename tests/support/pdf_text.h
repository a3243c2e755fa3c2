#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

// What a PDF a report wrote says, read back with the system's pdftotext (its layout kept), and
// its first page as a picture for a person to look at.
namespace PdfText {

// Empty when the text cannot be read.
QString read(const QByteArray& pdf);
// The first page's size in points, as the system's pdfinfo reads it; empty when it cannot.
QSizeF firstPageSize(const QByteArray& pdf);
// Writes the first page to build-test/screenshots/<name>.png; false when it could not.
bool savePicture(const QByteArray& pdf, const QString& name);

}  // namespace PdfText
