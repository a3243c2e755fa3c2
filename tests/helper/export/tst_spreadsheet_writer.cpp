/*
 * Encodes workbooks to xlsx bytes and checks the result by parsing the file's own XML rather than
 * trusting the writer. Data flows one way: SpreadsheetWriter::encode() makes the bytes,
 * unzipParts() splits the zip into named parts, and XlsxReader turns them into cells, styles and
 * column widths. XlsxReader loads the shared strings and styles when it is built, because sheet()
 * needs both tables to resolve the indexes stored in cells. Parts or entries that are absent read
 * as empty values, so a damaged file shows up as a failed comparison in the test.
 */
#include <QtTest>

#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <unzip.h>

#include <cmath>
#include <limits>

#include "helper/export/export_error.h"
#include "helper/export/spreadsheet_workbook.h"
#include "helper/export/spreadsheet_writer.h"

namespace SpreadsheetWriterTest {

// The file is read back as any spreadsheet program reads it: the zip's parts, the sheet's cells
// with their styles resolved through styles.xml, the shared strings and the column widths.
namespace {

// The zip is opened by path, so the bytes first go to a file in the caller's folder. If writing or
// opening fails the result is empty; if one entry fails, the entries read before it are returned.
QHash<QString, QByteArray> unzipParts(const QByteArray& bytes, QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    // Closing flushes what QFile still buffers. Without it the zip reader could open a file whose
    // end, where a zip keeps its directory, is not yet written.
    file.close();
    QHash<QString, QByteArray> parts;
    unzFile zip = unzOpen(QFile::encodeName(path).constData());
    if (!zip) return {};
    // Moving past the last entry returns a code other than UNZ_OK, which ends the loop in the
    // normal case too.
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info info;
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        // The array starts uninitialised, sized to the unpacked length. It is kept only if the
        // read below fills it completely.
        QByteArray content(qsizetype(info.uncompressed_size), Qt::Uninitialized);
        if (unzOpenCurrentFile(zip) != UNZ_OK) break;
        const int read = unzReadCurrentFile(zip, content.data(), unsigned(content.size()));
        unzCloseCurrentFile(zip);
        if (read != content.size()) break;
        parts.insert(QString::fromUtf8(name), content);
    }
    // Every break in the loop leads here, so the archive is closed whether or not all entries
    // could be read.
    unzClose(zip);
    return parts;
}

struct ReadCell {
    QString type;   // the cell's t attribute: "s" for a shared string, empty for a number
    QString value;  // the text (shared strings resolved) or the number as written
    bool hasFormula = false;
    bool bold = false;
    QString fontRgb;
    QString fillRgb;
    QString numberFormat;  // the code, or the built-in id as "#<id>" for built-in formats
};

// Column numbers are kept as the file counts them, from 1, while setColumnWidth() counts from 0.
struct ReadSheet {
    QHash<QString, ReadCell> cells;               // by reference ("A1")
    QList<std::tuple<int, int, double>> columns;  // min, max, width
};

struct ReadFont {
    bool bold = false;
    QString rgb;
};
// One combined format of a cell. The font and fill ids are positions in the lists of fonts and
// fills, whereas the number format id is a key, which is why XlsxReader keeps formats in a hash.
struct ReadXf {
    int numFmtId = 0;
    int fontId = 0;
    int fillId = 0;
};

// Reads the few parts of an xlsx file that the cases need. Each reading loop stops at the end of
// its part or at the first XML error, keeping what was read until then.
class XlsxReader {
public:
    explicit XlsxReader(QHash<QString, QByteArray> parts) : _parts(std::move(parts)) {
        readSharedStrings();
        readStyles();
    }

    bool has(const QString& part) const { return _parts.contains(part); }

    // The names come in the order of the workbook part, which is the order of the sheets' tabs.
    QStringList sheetNames() const {
        QStringList names;
        QXmlStreamReader xml(_parts.value(QStringLiteral("xl/workbook.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
                names.append(xml.attributes().value(QStringLiteral("name")).toString());
        }
        return names;
    }

    // Picks the sheet by its number in the part name, from 1, not by its title. The opening tag of
    // a cell sets its reference, type and style, the tags inside add formula and value, and the
    // closing tag stores it. A cell without a value is stored too, so contains() on the result
    // tells whether the file lists the cell at all.
    ReadSheet sheet(int number) const {
        ReadSheet out;
        QXmlStreamReader xml(_parts.value(QStringLiteral("xl/worksheets/sheet%1.xml").arg(number)));
        QString ref;
        ReadCell cell;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                const auto a = xml.attributes();
                if (xml.name() == QLatin1String("col")) {
                    out.columns.append({a.value("min").toInt(), a.value("max").toInt(),
                                        a.value("width").toDouble()});
                } else if (xml.name() == QLatin1String("c")) {
                    ref = a.value("r").toString();
                    // Starts from a blank cell so that a value or formula of the previous cell
                    // cannot carry over.
                    cell = ReadCell();
                    cell.type = a.value("t").toString();
                    applyStyle(cell, a.value("s").toInt());
                } else if (xml.name() == QLatin1String("f")) {
                    cell.hasFormula = true;
                } else if (xml.name() == QLatin1String("v")) {
                    const QString v = xml.readElementText();
                    // For type "s" the value is an index into the shared strings: "0" means the
                    // first one. Other types keep the characters as written in the file.
                    cell.value = cell.type == QLatin1String("s") ? _strings.value(v.toInt()) : v;
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                out.cells.insert(ref, cell);
            }
        }
        return out;
    }

private:
    // Each text element adds one entry, so the list positions match the indexes in the cells as
    // long as a shared string consists of a single text element.
    void readSharedStrings() {
        QXmlStreamReader xml(_parts.value(QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("t"))
                _strings.append(xml.readElementText());
        }
    }

    // Fills the tables that applyStyle() looks into. Fonts, fills and cell formats are referred to
    // by position, so they are appended strictly in file order.
    void readStyles() {
        QXmlStreamReader xml(_parts.value(QStringLiteral("xl/styles.xml")));
        QString section;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            const auto a = xml.attributes();
            const auto name = xml.name();
            // Remembers which list the parser is in, because the same element names occur in
            // several. An xf stands in both cellStyleXfs and cellXfs, and a cell's style index
            // counts only the second; mixing them would shift every style. A color also counts
            // only inside the fonts, which keeps border colours out.
            if (name == QLatin1String("fonts") || name == QLatin1String("fills") ||
                name == QLatin1String("cellXfs") || name == QLatin1String("cellStyleXfs"))
                section = name.toString();
            if (name == QLatin1String("numFmt"))
                _formats.insert(a.value("numFmtId").toInt(), a.value("formatCode").toString());
            else if (name == QLatin1String("font") && section == QLatin1String("fonts"))
                _fonts.append(ReadFont());
            else if (name == QLatin1String("b") && section == QLatin1String("fonts"))
                _fonts.last().bold = true;
            else if (name == QLatin1String("color") && section == QLatin1String("fonts"))
                _fonts.last().rgb = a.value("rgb").toString();
            else if (name == QLatin1String("fill"))
                _fills.append(QString());
            else if (name == QLatin1String("fgColor") && section == QLatin1String("fills"))
                _fills.last() = a.value("rgb").toString();
            else if (name == QLatin1String("xf") && section == QLatin1String("cellXfs"))
                _xfs.append({a.value("numFmtId").toInt(), a.value("fontId").toInt(),
                             a.value("fillId").toInt()});
        }
    }

    // A cell without a style attribute arrives here with index 0, the default format. Indexes
    // outside the lists give empty defaults.
    void applyStyle(ReadCell& cell, int xfIndex) const {
        const ReadXf xf = _xfs.value(xfIndex);
        const ReadFont font = _fonts.value(xf.fontId);
        cell.bold = font.bold;
        cell.fontRgb = font.rgb;
        cell.fillRgb = _fills.value(xf.fillId);
        // Id 0 is the general format and leaves the field empty. Any other id gives its code from
        // the file, or its number if the file defines none: id 2 without a code reads as "#2".
        if (xf.numFmtId != 0)
            cell.numberFormat = _formats.value(xf.numFmtId, QStringLiteral("#%1").arg(xf.numFmtId));
    }

    QHash<QString, QByteArray> _parts;
    QStringList _strings;
    QHash<int, QString> _formats;
    QList<ReadFont> _fonts;
    QList<QString> _fills;
    QList<ReadXf> _xfs;
};

// The folder is deleted on return. This does no harm, because the parts are held in memory by
// then.
XlsxReader readBack(const QByteArray& bytes) {
    QTemporaryDir dir;
    return XlsxReader(unzipParts(bytes, dir));
}

// The colours are given as alpha, red, green, blue, the same order in which the file stores them,
// so 0xFF283593 is expected back as "FF283593".
SpreadsheetStyle headerStyle() {
    SpreadsheetStyle style;
    style.bold = true;
    style.fontColor = QColor::fromRgba(0xFFFFFFFF);
    style.fillColor = QColor::fromRgba(0xFF283593);
    return style;
}

}  // namespace

class TestSpreadsheetWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One sheet covers the kinds of cell together: styled headers, whole and decimal numbers,
    // plain texts, texts that look like formulas, and an empty text.
    void cellsComeBackAsWritten() {
        SpreadsheetWorkbook book;
        SpreadsheetSheet& sheet = book.defaultSheet();
        sheet.appendRow({SpreadsheetCell::text("Pedido #", headerStyle()),
                         SpreadsheetCell::text("Cliente", headerStyle()),
                         SpreadsheetCell::text("Valor (R$)", headerStyle()),
                         SpreadsheetCell::text("Obs.", headerStyle())});
        SpreadsheetStyle money;
        money.numberFormat = "0.00";
        sheet.appendRow({SpreadsheetCell::number(1042), SpreadsheetCell::text("João Conceição"),
                         SpreadsheetCell::number(12.5, money), SpreadsheetCell::text("=1+1")});
        // The empty text comes first in its row on purpose: the cells after it must still land in
        // B3 to D3 and not move one column to the left.
        sheet.appendRow({SpreadsheetCell::text(""), SpreadsheetCell::text("@SOMA(A1)"),
                         SpreadsheetCell::number(-0.1, money),
                         SpreadsheetCell::text("pão de queijo & café <quente>")});

        const XlsxReader xlsx = readBack(SpreadsheetWriter::encode(book));
        QCOMPARE(xlsx.sheetNames(), QStringList{"Sheet1"});
        const ReadSheet read = xlsx.sheet(1);

        for (const QString ref : {"A1", "B1", "C1", "D1"}) {
            const ReadCell cell = read.cells.value(ref);
            QVERIFY2(cell.bold, qPrintable(ref));
            QCOMPARE(cell.fontRgb, QStringLiteral("FFFFFFFF"));
            QCOMPARE(cell.fillRgb, QStringLiteral("FF283593"));
        }
        QCOMPARE(read.cells.value("A1").value, QStringLiteral("Pedido #"));
        QCOMPARE(read.cells.value("C1").value, QStringLiteral("Valor (R$)"));

        // A whole number stays a number cell with no format of its own.
        QCOMPARE(read.cells.value("A2").type, QString());
        // Compared as text, so that 1042 must be written without a decimal point or exponent.
        QCOMPARE(read.cells.value("A2").value, QStringLiteral("1042"));
        QCOMPARE(read.cells.value("A2").numberFormat, QString());
        QVERIFY(!read.cells.value("A2").bold);
        QCOMPARE(read.cells.value("B2").type, QStringLiteral("s"));
        QCOMPARE(read.cells.value("B2").value, QStringLiteral("João Conceição"));
        // Compared as a number, since only the value matters here and not the digits the writer
        // chose for it.
        QCOMPARE(read.cells.value("C2").value.toDouble(), 12.5);
        QCOMPARE(read.cells.value("C2").numberFormat, QStringLiteral("0.00"));
        QCOMPARE(read.cells.value("C3").value.toDouble(), -0.1);
        QCOMPARE(read.cells.value("C3").numberFormat, QStringLiteral("0.00"));

        // Texts that look like formulas are texts: no formula, the characters as typed.
        for (const auto& [ref, text] : {std::pair{"D2", "=1+1"}, std::pair{"B3", "@SOMA(A1)"},
                                        std::pair{"D3", "pão de queijo & café <quente>"}}) {
            const ReadCell cell = read.cells.value(ref);
            QCOMPARE(cell.type, QStringLiteral("s"));
            QVERIFY(!cell.hasFormula);
            QCOMPARE(cell.value, QString::fromUtf8(text));
        }
        // An empty text writes no cell.
        QVERIFY(!read.cells.contains("A3"));
    }

    // Widths are stored as the spreadsheet programs store them: the characters asked for, padded
    // to whole pixels of a 7-pixel digit plus 5 of margin, in 1/256 steps.
    void columnWidthsComeBackAsWritten_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("stored");
        // 10 characters take 10 * 7 + 5 = 75 pixels. 75 / 7 * 256 is 2742.86, cut to 2742, and
        // 2742 / 256 = 10.7109375.
        QTest::newRow("10") << 10.0 << 10.7109375;
        QTest::newRow("18") << 18.0 << 18.7109375;
        QTest::newRow("45") << 45.0 << 45.7109375;
        // The width that needs rounding to a whole pixel: 12.5 * 7 + 5 = 92.5 becomes 93. 93 / 7 *
        // 256 is 3401.14, cut to 3401, and 3401 / 256 = 13.28515625.
        QTest::newRow("12.5") << 12.5 << 13.28515625;
    }
    void columnWidthsComeBackAsWritten() {
        QFETCH(double, width);
        QFETCH(double, stored);
        SpreadsheetWorkbook book;
        book.defaultSheet().setColumnWidth(0, 22);
        // Column 1 is skipped, leaving a gap between two set columns, so a writer that merged them
        // into one range would be noticed.
        book.defaultSheet().setColumnWidth(2, width);
        book.defaultSheet().appendRow(
            {SpreadsheetCell::text("a"), SpreadsheetCell::text("b"), SpreadsheetCell::text("c")});
        const ReadSheet read = readBack(SpreadsheetWriter::encode(book)).sheet(1);
        // The column without a width keeps the default: it is not listed.
        QCOMPARE(read.columns.size(), 2);
        // The tuples are compared exactly, which works for these widths because multiples of 1/256
        // have an exact binary form. Column 0 of the workbook is column 1 in the file, and column
        // 2 is column 3.
        QCOMPARE(read.columns[0], std::make_tuple(1, 1, 22.7109375));
        QCOMPARE(read.columns[1], std::make_tuple(3, 3, stored));
    }

    void sheetsKeepTheirNamesAndOrder() {
        SpreadsheetWorkbook book;
        // Renaming changes the sheet that every new workbook already has, so the file ends up with
        // two sheets and no "Sheet1" beside them.
        book.defaultSheet().setName("Pedidos");
        book.defaultSheet().appendRow({SpreadsheetCell::text("venda")});
        book.addSheet("Caixa").appendRow({SpreadsheetCell::text("sangria")});
        const XlsxReader xlsx = readBack(SpreadsheetWriter::encode(book));
        QCOMPARE(xlsx.sheetNames(), (QStringList{"Pedidos", "Caixa"}));
        // Reading each sheet by number shows that the contents stayed with their names and were
        // not swapped.
        QCOMPARE(xlsx.sheet(1).cells.value("A1").value, QStringLiteral("venda"));
        QCOMPARE(xlsx.sheet(2).cells.value("A1").value, QStringLiteral("sangria"));
    }

    // NaN and infinity have no form as a number in a spreadsheet cell, so nothing is written for
    // them. The 3 must still be in C1: the skipped cells keep their columns.
    void unknownAmountIsAnEmptyCell() {
        SpreadsheetWorkbook book;
        book.defaultSheet().appendRow(
            {SpreadsheetCell::number(std::nan("")),
             SpreadsheetCell::number(std::numeric_limits<double>::infinity()),
             SpreadsheetCell::number(3)});
        const ReadSheet read = readBack(SpreadsheetWriter::encode(book)).sheet(1);
        QVERIFY(!read.cells.contains("A1"));
        QVERIFY(!read.cells.contains("B1"));
        QCOMPARE(read.cells.value("C1").value, QStringLiteral("3"));
    }

    // Each row breaks one rule of the format while the rest of the workbook is valid. The lengths
    // are one over the limit: 31 characters for a sheet name and 32767 for a cell's text. "Sheet1"
    // clashes because the default sheet still bears that name.
    void workbookTheFormatRefusesFails_data() {
        QTest::addColumn<QString>("sheetName");
        QTest::addColumn<QString>("cellText");
        QTest::newRow("slash in a sheet name") << "Caixa/Pedidos"
                                               << "x";
        QTest::newRow("empty sheet name") << ""
                                          << "x";
        QTest::newRow("sheet name of 32 characters") << QString(32, QChar('a')) << "x";
        QTest::newRow("the default sheet's name again") << "Sheet1"
                                                        << "x";
        QTest::newRow("text longer than a cell holds") << "Notas" << QString(32768, QChar('z'));
    }
    void workbookTheFormatRefusesFails() {
        QFETCH(QString, sheetName);
        QFETCH(QString, cellText);
        SpreadsheetWorkbook book;
        // Stands outside the try block, so the workbook itself must accept these values without
        // complaint. The refusal has to come from encode().
        book.addSheet(sheetName).appendRow({SpreadsheetCell::text(cellText)});
        try {
            SpreadsheetWriter::encode(book);
            QFAIL("the workbook was written");
        } catch (const ExportError& error) {
            // The user gets the same general message for every kind of refusal, not the detail of
            // which rule was broken.
            QCOMPARE(error.cause(), QStringLiteral("Falha ao gerar o arquivo."));
        }
    }
};

}  // namespace SpreadsheetWriterTest

// Colours and files need no GUI application, so the plain one is enough.
QTEST_GUILESS_MAIN(SpreadsheetWriterTest::TestSpreadsheetWriter)
#include "tst_spreadsheet_writer.moc"
