/*
 * Reads an .xlsx back by writing its bytes to a temporary file, having unzip print one part at a
 * time and walking each part with a stream reader. read() gathers the shared texts before the
 * cells, which refer to them by position. look() later parses the styles part that read() kept. No
 * errors are reported: a part that can't be read comes out empty, and lookups fall back to default
 * values.
 */
#include "support/xlsx_sheet.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "support/child_process.h"
#include "support/test_waits.h"

namespace {

// With -p the part's bytes alone go to standard output. After a timeout the result is whatever had
// arrived by then.
QByteArray unzipPart(const QString& file, const QString& part) {
    QProcess unzip;
    ChildProcess::endsWithTest(unzip);
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    unzip.waitForFinished(TestWaits::limitMs);
    return unzip.readAllStandardOutput();
}

// Column letters count in base 26 without a zero digit, hence the n - 1 in both places. Index 0
// gives "A", 25 gives "Z", and 26 starts with n = 27, takes "A", goes on with n = 1 and ends as
// "AA".
QString columnName(int index) {
    QString name;
    for (int n = index + 1; n > 0; n = (n - 1) / 26) name.prepend(QChar('A' + (n - 1) % 26));
    return name;
}

// The file written where unzip can read it.
bool writeFile(const QString& file, const QByteArray& xlsx) {
    // Closed, and so flushed, when it goes out of scope, before unzip opens the file.
    QFile bytes(file);
    if (!bytes.open(QIODevice::WriteOnly)) return false;
    return bytes.write(xlsx) == xlsx.size();
}

}  // namespace

QStringList XlsxSheet::sheetNames(const QByteArray& xlsx) {
    QStringList names;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("book.xlsx"));
    if (!writeFile(file, xlsx)) return names;
    QXmlStreamReader book(unzipPart(file, QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd())
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet")
            names.append(book.attributes().value(QStringLiteral("name")).toString());
    return names;
}

XlsxSheet XlsxSheet::read(const QByteArray& xlsx, int sheetNumber) {
    XlsxSheet out;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sheet.xlsx"));
    if (!writeFile(file, xlsx)) return out;

    // One entry for each t element, so a position matches a cell's index as long as each shared
    // text is written as a single t.
    QStringList strings;
    QXmlStreamReader shared(unzipPart(file, QStringLiteral("xl/sharedStrings.xml")));
    while (!shared.atEnd())
        if (shared.readNext() == QXmlStreamReader::StartElement && shared.name() == u"t")
            strings.append(shared.readElementText());

    QXmlStreamReader sheet(unzipPart(
        file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheetNumber)));
    QString ref;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = sheet.attributes();
        if (sheet.name() == u"col") {
            // One col element can cover a run of columns: min 2, max 4 and width 12 append 12
            // three times.
            for (int c = a.value(QStringLiteral("min")).toInt();
                 c <= a.value(QStringLiteral("max")).toInt(); ++c)
                out.widths.append(a.value(QStringLiteral("width")).toDouble());
        } else if (sheet.name() == u"c") {
            // Kept across turns of the loop, since the cell's v element comes as a later start
            // element.
            ref = a.value(QStringLiteral("r")).toString();
            out.cells[ref].first = a.value(QStringLiteral("t")).toString();
            out.styles[ref] = a.value(QStringLiteral("s")).toInt();
        } else if (sheet.name() == u"v") {
            const QString v = sheet.readElementText();
            // For a shared text v is an index into strings: 3 means the fourth text, and an index
            // past the end gives an empty one.
            out.cells[ref].second = out.cells[ref].first == u"s" ? strings.value(v.toInt()) : v;
        }
    }
    out.stylesXml = unzipPart(file, QStringLiteral("xl/styles.xml"));
    return out;
}

XlsxSheet::Look XlsxSheet::look(const QString& cell) const {
    QList<Look> fonts;
    QStringList fills;
    QList<QPair<int, int>> formats;  // font, fill of each cell format
    QXmlStreamReader xml(stylesXml);
    // The last of these four lists entered. It keeps an xf of cellStyleXfs from counting as a cell
    // format, which would shift the indexes the cells use.
    QString section;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView name = xml.name();
        if (name == u"fonts" || name == u"fills" || name == u"cellXfs" || name == u"cellStyleXfs")
            section = name.toString();
        if (name == u"font" && section == u"fonts")
            fonts.append(Look());
        else if (name == u"b" && section == u"fonts" && !fonts.isEmpty())
            fonts.last().bold = true;
        else if (name == u"color" && section == u"fonts" && !fonts.isEmpty())
            fonts.last().fontRgb = a.value(QStringLiteral("rgb")).toString();
        else if (name == u"fill")
            fills.append(QString());
        else if (name == u"fgColor" && section == u"fills" && !fills.isEmpty())
            fills.last() = a.value(QStringLiteral("rgb")).toString();
        else if (name == u"xf" && section == u"cellXfs")
            formats.append({a.value(QStringLiteral("fontId")).toInt(),
                            a.value(QStringLiteral("fillId")).toInt()});
    }
    // With style 3 and formats[3] holding (1, 2), the look is fonts[1] with fills[2]. A cell not
    // in the sheet counts as style 0.
    const QPair<int, int> format = formats.value(styles.value(cell));
    Look out = fonts.value(format.first);
    out.fillRgb = fills.value(format.second);
    return out;
}

// A missing cell gives an empty string, so the list has one entry for each column asked for.
QStringList XlsxSheet::row(int number, int count) const {
    QStringList values;
    for (int column = 0; column < count; ++column)
        values.append(cells.value(columnName(column) + QString::number(number)).second);
    return values;
}
