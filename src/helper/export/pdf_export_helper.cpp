/*
 * Lays out report texts and tables on A4 pages and returns the bytes of the PDF. pdfDocument sets
 * up the writer and lets a callback fill a PdfFlow, which places blocks by a running y in points
 * and breaks pages as it goes. Drawing comes only afterwards, because each footer names the total
 * number of pages. Styles and tables belong to the flow, and placed items merely point to them. As
 * the last step the page size inside the finished bytes is replaced by the exact one.
 */
#include "helper/export/pdf_export_helper.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

#include "helper/export/export_error.h"
#include "helper/export/pdf_text_style.h"
#include "util/app_assets.h"

namespace {

// Font sizes and gaps in points, 1/72 inch, the unit of the whole layout; the writer's own units
// appear only when text is measured or drawn.
constexpr double pdfTitlePt = 18;
constexpr double pdfSubtitlePt = 10;
constexpr double pdfSectionTitlePt = 13;
constexpr double pdfHeaderCellPt = 9;
constexpr double pdfCellPt = 9;
constexpr double pdfFooterPt = 8;
constexpr double pdfFooterLinePt = 10;
constexpr double pdfCellPaddingPt = 5;
constexpr double pdfSpaceUnderTitlePt = 2;
constexpr double pdfSpaceUnderSubtitlePt = 12;
constexpr double pdfSpaceAboveFooterPt = 8;
constexpr double pdfSpaceAboveFooterLinesPt = 12;
constexpr double pdfSpaceUnderSectionTitlePt = 6;
constexpr double pdfSpaceAfterSectionPt = 20;

const QColor pdfSubtitleGrey(0x61, 0x61, 0x61);
const QColor pdfFooterGrey(0x75, 0x75, 0x75);
const QColor pdfSectionBorderGrey(0xE0, 0xE0, 0xE0);

struct PdfFontFamilies {
    QString regular;
    QString bold;
};

QString pdfLoadFontFamily(const QString& asset) {
    QFile file(AppAssets::path(asset));
    if (!file.open(QIODevice::ReadOnly))
        throw ExportError(
            QStringLiteral("não foi possível ler a fonte %1 (%2)").arg(asset, file.errorString()));
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    // The id is -1 when Qt cannot use the data; that and a font without families end in the same
    // error.
    const QStringList families =
        id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw ExportError(QStringLiteral("a fonte %1 não pôde ser carregada").arg(asset));
    return families.first();
}

// Read and registered at the first export and kept for the process; a failed read is tried
// again by the next export.
const PdfFontFamilies& pdfFonts() {
    static std::optional<PdfFontFamilies> loaded;
    if (!loaded) {
        PdfFontFamilies families;
        families.regular = pdfLoadFontFamily(PdfReportBuilder::regularFontAsset);
        families.bold = pdfLoadFontFamily(PdfReportBuilder::boldFontAsset);
        // Assigned only after both fonts have loaded, so a throw from either leaves it empty.
        loaded = families;
    }
    return *loaded;
}

QFont pdfFont(double pointSize, bool bold) {
    const PdfFontFamilies& families = pdfFonts();
    QFont font(bold ? families.bold : families.regular);
    font.setPointSizeF(pointSize);
    // Should both files carry the same family name, the weight is what picks the bold one.
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    // Glyph advances as designed, not fitted to a pixel grid that a PDF does not have.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QTextOption pdfWrapOption(Qt::Alignment alignment) {
    QTextOption option(alignment);
    // Breaks between words where it can and inside a word that is wider than the box, so a long
    // code stays within its cell.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The height of a text set in `width` points: one line when it fits, else the wrapped lines.
double pdfTextHeight(QPainter& painter, const PdfTextStyle& style, const QString& text,
                     double naturalWidth, double width) {
    // The advance says nothing about line breaks, so a text with one is measured as a box even
    // when it would fit. drawString makes the same test, and the two must agree, or the reserved
    // height would not match what is drawn.
    if (naturalWidth <= width && !text.contains(QLatin1Char('\n'))) return style.lineHeight;
    painter.setFont(style.font);
    // The height is far beyond what a text needs, so only the width limits the measurement. The
    // box is in the writer's units, hence the division of the result below.
    const QRectF box(0, 0, width * pdfUnitsPerPoint, 1e9);
    const QRectF needed = painter.boundingRect(box, text, pdfWrapOption(Qt::AlignLeft));
    return std::max(style.lineHeight, needed.height() / pdfUnitsPerPoint);
}

// The content and look of a table, set by the caller, and the measurements PdfFlow::measure
// derives from them. Headers and rows must not change once measured is set, because nothing is
// measured again.
struct PdfTable {
    QStringList headers;
    QList<QStringList> rows;
    QColor headerFill;
    QColor border;
    double borderWidthPt = 1;
    // The length of the longest row, headers included.
    int columns = 0;
    // In points, with the padding on both sides included.
    std::vector<double> widths;
    // The natural width of every body cell, row by row, measured once.
    std::vector<double> cellAdvances;
    std::vector<double> headerAdvances;
    // One height per body row, padding included, taken from its tallest cell.
    std::vector<double> rowHeights;
    double headerHeight = 0;
    bool measured = false;
};

// What one page shows, top to bottom; y in points from the page's top edge.
struct PdfPlacedText {
    double y = 0;
    double height = 0;
    const PdfTextStyle* style = nullptr;
    QString text;
};
// Refers to a row by table and index instead of copying its cells, so the table has to stay alive
// and unchanged until it is painted.
struct PdfPlacedRow {
    double y = 0;
    double height = 0;
    const PdfTable* table = nullptr;
    int row = -1;  // -1: the table's header row
};
// Both lists are in order of y, because blocks are only ever added downwards; paint relies on that
// to merge them.
struct PdfPage {
    std::vector<PdfPlacedText> texts;
    std::vector<PdfPlacedRow> rows;
};

// Places the document's blocks on pages, then draws them with the footer that needs the page
// count.
class PdfFlow final {
public:
    PdfFlow(QPainter& painter, double pageWidth, double pageHeight)
        : _painter(painter),
          _pageHeight(pageHeight),
          _contentWidth(pageWidth - 2 * PdfReportBuilder::marginPt),
          _footer(pdfFont(pdfFooterPt, false), pdfFooterGrey, painter.device()),
          _cell(pdfFont(pdfCellPt, false), Qt::black, painter.device()),
          _headerCell(pdfFont(pdfHeaderCellPt, true), Qt::white, painter.device()) {
        // The footer's line and the gap above it are taken off every page in advance, so the body
        // never reaches them.
        _bodyBottom =
            _pageHeight - PdfReportBuilder::marginPt - _footer.lineHeight - pdfSpaceAboveFooterPt;
        // There is a current page from the start, so _pages.back() is valid and a document without
        // content still has one page.
        _pages.emplace_back();
        _y = top();
    }

    // The reference stays valid as long as the flow, since each style has its own allocation that
    // a growing list does not move. Placed texts keep its address.
    const PdfTextStyle& addStyle(QFont font, QColor color) {
        _styles.push_back(
            std::make_unique<PdfTextStyle>(std::move(font), color, _painter.device()));
        return *_styles.back();
    }

    void addText(const PdfTextStyle& style, const QString& text) {
        const double height =
            pdfTextHeight(_painter, style, text, style.advance(text), _contentWidth);
        // Comes before _y is read, because it may open a new page and set _y back to the top.
        ensureRoom(height);
        _pages.back().texts.push_back({_y, fitted(height), &style, text});
        _y += height;
    }

    // Never opens a page itself. A gap that runs past the body's end is dropped there, as the next
    // block starts at the top of a new page.
    void addSpace(double points) { _y += points; }

    // A title stays on the page of the table under it when there is room for both.
    void keepWithTable(const PdfTextStyle& style, const QString& text, const PdfTable& table,
                       double spaceBetween) {
        const double height =
            pdfTextHeight(_painter, style, text, style.advance(text), _contentWidth);
        const double firstRow = table.rowHeights.empty() ? 0 : table.rowHeights.front();
        // Reserves only and places nothing; the table must have been prepared, or its heights
        // would still be zero. With a title of 20, a gap of 6, a header of 22 and a first row of
        // 22 it asks for 70 points, so with 60 left the title moves to the next page.
        ensureRoom(height + spaceBetween + table.headerHeight + firstRow);
    }

    // Column widths and row heights; done once, before the table is placed.
    void prepareTable(PdfTable& table) {
        // Lets a caller prepare a table early to learn its heights; the call inside addTable then
        // does nothing.
        if (table.measured) return;
        measure(table);
        table.measured = true;
    }

    void addTable(PdfTable& table) {
        prepareTable(table);
        const double firstRow = table.rowHeights.empty() ? 0 : table.rowHeights.front();
        // The header is placed only where the first row fits under it, so it is not left alone at
        // the foot of a page.
        ensureRoom(table.headerHeight + firstRow);
        placeHeader(table);
        for (int r = 0; r < int(table.rows.size()); ++r) {
            const double height = table.rowHeights[r];
            // A row that does not fit goes to a new page under a repeated header. When the page
            // holds nothing but that header, a new page would offer no more room, so the row is
            // placed and cut; without the atTop test a row taller than the page would leave an
            // extra page with only a header.
            if (_y + height > _bodyBottom && !atTop(table)) {
                newPage();
                placeHeader(table);
            }
            _pages.back().rows.push_back({_y, fitted(height), &table, r});
            // Adds the full height, not the cut one, so after a cut row the page counts as full
            // and the next row starts another.
            _y += height;
        }
    }

    // The table keeps its address while others are added, which the placed rows depend on.
    PdfTable& newTable() {
        _tables.push_back(std::make_unique<PdfTable>());
        return *_tables.back();
    }

    int pageCount() const { return int(_pages.size()); }

    // Draws every page; the writer's next pages are opened here.
    void paint(QPdfWriter& writer, double originShift) {
        _originShift = originShift;
        for (int p = 0; p < pageCount(); ++p) {
            // The writer already has its first page open when painting begins, so a new one is
            // needed only between pages.
            if (p > 0) writer.newPage();
            // Top to bottom, so that a reader takes the page's text in the order it is read.
            const PdfPage& page = _pages[p];
            // Merges the two sorted lists by y, the text going first on a tie: texts at 40 and 150
            // with rows at 90 and 112 are drawn as 40, 90, 112, 150.
            auto text = page.texts.begin();
            auto row = page.rows.begin();
            while (text != page.texts.end() || row != page.rows.end()) {
                if (row == page.rows.end() || (text != page.texts.end() && text->y <= row->y))
                    drawText(*text++);
                else
                    drawRow(*row++);
            }
            drawFooter(p + 1);
        }
    }

private:
    double top() const { return PdfReportBuilder::marginPt; }
    // Gaps do not count as content, so a page that has only been moved down by addSpace is still
    // empty.
    bool pageIsEmpty() const { return _pages.back().texts.empty() && _pages.back().rows.empty(); }
    // The table's own header row is all this page holds of it so far, at its top.
    bool atTop(const PdfTable& table) const {
        const auto& rows = _pages.back().rows;
        return _pages.back().texts.empty() && !rows.empty() && rows.size() == 1 &&
               rows.front().table == &table && rows.front().row < 0;
    }
    // A block taller than a whole page is cut at the page's foot rather than pushed on forever.
    double fitted(double height) const { return std::min(height, _bodyBottom - _y); }

    void ensureRoom(double height) {
        // An empty page accepts a block of any height; otherwise one taller than the body would
        // leave a blank page before it.
        if (_y + height > _bodyBottom && !pageIsEmpty()) newPage();
    }
    void newPage() {
        _pages.emplace_back();
        _y = top();
    }

    void placeHeader(PdfTable& table) {
        _pages.back().rows.push_back({_y, fitted(table.headerHeight), &table, -1});
        _y += table.headerHeight;
    }

    // Works in three steps that depend on each other: the natural width of each column, the widths
    // shared out from those, and then the heights, which are known only once it is clear where the
    // texts wrap.
    void measure(PdfTable& table) {
        table.columns = int(table.headers.size());
        // Rows may be of uneven length: three headers over a row of five cells make five columns,
        // and the missing cells are left blank.
        for (const auto& row : table.rows) table.columns = std::max(table.columns, int(row.size()));
        const int columns = table.columns;
        if (columns == 0) return;
        const double padding = 2 * pdfCellPaddingPt;

        // Starting from the padding gives a column without text 10 points and keeps the total that
        // columnWidths divides by above zero.
        std::vector<double> natural(columns, padding);
        table.headerAdvances.assign(columns, 0);
        for (int c = 0; c < int(table.headers.size()); ++c) {
            table.headerAdvances[c] = _headerCell.advance(table.headers[c]);
            natural[c] = std::max(natural[c], table.headerAdvances[c] + padding);
        }
        // One flat array, with cell c of row r at r * columns + c: with 4 columns, cell 1 of row 2
        // is at index 9. Cells missing from a short row keep 0.
        table.cellAdvances.assign(size_t(table.rows.size()) * size_t(columns), 0);
        for (qsizetype r = 0; r < table.rows.size(); ++r) {
            const QStringList& row = table.rows[r];
            for (int c = 0; c < int(row.size()); ++c) {
                const double advance = _cell.advance(row[c]);
                table.cellAdvances[size_t(r) * size_t(columns) + size_t(c)] = advance;
                natural[c] = std::max(natural[c], advance + padding);
            }
        }
        table.widths = columnWidths(natural);

        // One height serves the whole row, that of the header with the most lines. The texts wrap
        // in the column's width less the padding at both sides, and the same padding is then added
        // above and below.
        table.headerHeight = _headerCell.lineHeight;
        for (int c = 0; c < int(table.headers.size()); ++c)
            table.headerHeight =
                std::max(table.headerHeight,
                         pdfTextHeight(_painter, _headerCell, table.headers[c],
                                       table.headerAdvances[c], table.widths[c] - padding));
        table.headerHeight += padding;

        table.rowHeights.assign(size_t(table.rows.size()), 0);
        for (qsizetype r = 0; r < table.rows.size(); ++r) {
            double height = _cell.lineHeight;
            const QStringList& row = table.rows[r];
            // Uses the advances measured above, so a cell that fits on one line costs no second
            // measurement.
            for (int c = 0; c < int(row.size()); ++c) {
                const double advance = table.cellAdvances[size_t(r) * size_t(columns) + size_t(c)];
                height = std::max(height, pdfTextHeight(_painter, _cell, row[c], advance,
                                                        table.widths[c] - padding));
            }
            table.rowHeights[size_t(r)] = height + padding;
        }
    }

    // The page's width shared out: columns that need less than an even share keep what they
    // need, the others divide the rest by what they would take; room left over is spread over
    // every column alike, so the table always spans the page.
    std::vector<double> columnWidths(const std::vector<double>& natural) const {
        const int columns = int(natural.size());
        const double total = std::accumulate(natural.begin(), natural.end(), 0.0);
        std::vector<double> widths(natural);
        if (total <= _contentWidth) {
            // Every column grows by the same factor: with 500 points to fill, needs of 100 and 150
            // become 200 and 300.
            for (double& w : widths) w *= _contentWidth / total;
            return widths;
        }
        std::vector<int> order(columns);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return natural[a] < natural[b]; });
        double remaining = _contentWidth;
        int settled = 0;
        // Goes from the narrowest column up, and each one settled leaves the rest an even share at
        // least as large. For needs of 50, 300 and 450 in 500 points, 50 is under 166.7 and
        // settles; 300 is over the new share of 225, so the loop stops with 450 points left.
        while (settled < columns && natural[order[settled]] <= remaining / (columns - settled)) {
            remaining -= natural[order[settled]];
            ++settled;
        }
        // At least one column is left here, since the needs together exceed the page, so wide is
        // not zero. In the example it is 750, and the last two columns get 180 and 270, which with
        // the 50 fill the 500 points.
        double wide = 0;
        for (int i = settled; i < columns; ++i) wide += natural[order[i]];
        for (int i = settled; i < columns; ++i)
            widths[order[i]] = remaining * natural[order[i]] / wide;
        return widths;
    }

    // The single place where a position in points becomes one in the writer's units; the shift of
    // the page's top edge is added here, so the layout need not know of it.
    QPointF device(double x, double y) const {
        return {x * pdfUnitsPerPoint, (y + _originShift) * pdfUnitsPerPoint};
    }
    QRectF device(double x, double y, double w, double h) const {
        // Only the corner is shifted; width and height are lengths and are merely scaled.
        return {device(x, y), QSizeF(w * pdfUnitsPerPoint, h * pdfUnitsPerPoint)};
    }

    // A text that fits on one line is positioned by hand from its measured advance; a longer one,
    // or one with line breaks, is left to Qt's wrapping inside the box.
    void drawString(const PdfTextStyle& style, const QString& text, double x, double y,
                    double width, double height, Qt::Alignment alignment, double naturalWidth) {
        _painter.setFont(style.font);
        _painter.setPen(style.color);
        if (naturalWidth <= width && !text.contains(QLatin1Char('\n'))) {
            double left = x;
            // A text 40 wide centred in 100 points starts 30 in; aligned right it starts 60 in.
            if (alignment & Qt::AlignHCenter) left = x + (width - naturalWidth) / 2;
            if (alignment & Qt::AlignRight) left = x + width - naturalWidth;
            double lineTop = y;
            // Matters for a header whose neighbour wraps: in a height of 24 a line of 12 starts 6
            // lower.
            if (alignment & Qt::AlignVCenter) lineTop = y + (height - style.lineHeight) / 2;
            style.draw(_painter, text, device(left, lineTop));
            return;
        }
        // The clip cuts the lines that a shortened row has no room for. Saving and restoring keeps
        // it from applying to whatever is drawn next.
        _painter.save();
        _painter.setClipRect(device(x, y, width, height));
        _painter.drawText(device(x, y, width, height), text, pdfWrapOption(alignment));
        _painter.restore();
    }

    void drawText(const PdfPlacedText& text) {
        drawString(*text.style, text.text, PdfReportBuilder::marginPt, text.y, _contentWidth,
                   text.height, Qt::AlignLeft | Qt::AlignTop, text.style->advance(text.text));
    }

    // Draws the header's fill first, then the texts, then the border, so that the fill covers
    // neither of the others.
    void drawRow(const PdfPlacedRow& placed) {
        const PdfTable& table = *placed.table;
        if (table.columns == 0) return;
        const bool header = placed.row < 0;
        const double left = PdfReportBuilder::marginPt;
        const double rowWidth = std::accumulate(table.widths.begin(), table.widths.end(), 0.0);
        if (header)
            _painter.fillRect(device(left, placed.y, rowWidth, placed.height), table.headerFill);

        double x = left;
        for (int c = 0; c < table.columns; ++c) {
            const double width = table.widths[size_t(c)];
            const double inner = width - 2 * pdfCellPaddingPt;
            const double textTop = placed.y + pdfCellPaddingPt;
            // A row cut at the foot of the page can be lower than its padding, which would give a
            // negative height.
            const double textHeight = std::max(0.0, placed.height - 2 * pdfCellPaddingPt);
            if (header) {
                if (c < table.headers.size())
                    drawString(_headerCell, table.headers[c], x + pdfCellPaddingPt, textTop, inner,
                               textHeight, Qt::AlignCenter, table.headerAdvances[size_t(c)]);
            } else {
                const QStringList& row = table.rows[placed.row];
                // A row shorter than the table leaves its last cells blank, though their borders
                // are still drawn.
                if (c < row.size())
                    drawString(
                        _cell, row[c], x + pdfCellPaddingPt, textTop, inner, textHeight,
                        Qt::AlignLeft | Qt::AlignTop,
                        table.cellAdvances[size_t(placed.row) * size_t(table.columns) + size_t(c)]);
            }
            x += width;
        }

        QPen pen(table.border);
        pen.setWidthF(table.borderWidthPt * pdfUnitsPerPoint);
        // Set after the texts, because drawString changes the painter's pen to the text's colour.
        _painter.setPen(pen);
        // Without a brush only the outline is drawn, so the rectangle does not paint over the
        // texts.
        _painter.setBrush(Qt::NoBrush);
        _painter.drawRect(device(left, placed.y, rowWidth, placed.height));
        x = left;
        // Draws only the lines between columns, three for four columns; the outer edges belong to
        // the rectangle.
        for (int c = 0; c + 1 < table.columns; ++c) {
            x += table.widths[size_t(c)];
            _painter.drawLine(device(x, placed.y), device(x, placed.y + placed.height));
        }
    }

    void drawFooter(int pageNumber) {
        const QString text = QStringLiteral("Página %1 de %2").arg(pageNumber).arg(pageCount());
        // Lies pdfSpaceAboveFooterPt below _bodyBottom, in the strip the constructor kept free.
        const double y = _pageHeight - PdfReportBuilder::marginPt - _footer.lineHeight;
        drawString(_footer, text, PdfReportBuilder::marginPt, y, _contentWidth, _footer.lineHeight,
                   Qt::AlignRight | Qt::AlignTop, _footer.advance(text));
    }

    // Not owned; it must be active on the writer for as long as the flow is in use.
    QPainter& _painter;
    double _pageHeight;
    double _contentWidth;
    double _bodyBottom = 0;
    // Where the next block on the current page starts, in points from the page's top.
    double _y = 0;
    // Points added to each y when drawing; set by paint.
    double _originShift = 0;
    PdfTextStyle _footer;
    PdfTextStyle _cell;
    PdfTextStyle _headerCell;
    std::vector<std::unique_ptr<PdfTextStyle>> _styles;
    std::vector<std::unique_ptr<PdfTable>> _tables;
    std::vector<PdfPage> _pages;
};

// A4 as it is: 595.28 × 841.89 points. Qt's writer keeps page sizes in whole points (595 × 842),
// so the page is laid out on the exact size and the page boxes are written with it afterwards.
QString pdfBoxText(double width, double height) {
    // Has to spell the entry exactly as Qt's writer does, six decimals included, or the
    // replacement finds nothing. A page of 595 × 842 reads "/MediaBox [0 0 595.000000
    // 842.000000]".
    return QStringLiteral("/MediaBox [0 0 %1 %2]").arg(width, 0, 'f', 6).arg(height, 0, 'f', 6);
}

QByteArray pdfWithExactPageSize(QByteArray bytes, const QSizeF& written, const QSizeF& exact) {
    const QByteArray from = pdfBoxText(written.width(), written.height()).toLatin1();
    const QByteArray to = pdfBoxText(exact.width(), exact.height()).toLatin1();
    // Same length, so every offset of the file's cross-reference table stays right.
    if (from.size() == to.size()) bytes.replace(from, to);
    return bytes;
}

// Makes one document: fill receives the flow before anything is drawn, and the order of its calls
// is the order of the blocks on the pages.
template <class Fill>
QByteArray pdfDocument(bool landscape, const QString& documentTitle, Fill fill) {
    const double width =
        landscape ? PdfReportBuilder::pageLongSidePt : PdfReportBuilder::pageShortSidePt;
    const double height =
        landscape ? PdfReportBuilder::pageShortSidePt : PdfReportBuilder::pageLongSidePt;
    // Loaded before there is a writer or painter, so a font that cannot be read throws before any
    // drawing has begun.
    pdfFonts();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Resolution and page layout have to be set before the painter begins, because that opens the
    // first page with them. The resolution must also agree with pdfUnitsPerPoint, by which all
    // positions are scaled.
    writer.setResolution(pdfResolution);
    writer.setTitle(documentTitle);
    writer.setCreator(QStringLiteral("Quellix"));
    QPageLayout layout(QPageSize(QPageSize::A4),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Point);
    // The margins are the layout's own, drawn from the page's exact top-left corner.
    layout.setMode(QPageLayout::FullPageMode);
    writer.setPageLayout(layout);
    const QSizeF written = layout.fullRectPoints().size();

    QPainter painter;
    if (!painter.begin(&writer))
        throw ExportError(QStringLiteral("não foi possível criar o documento PDF"));
    PdfFlow flow(painter, width, height);
    fill(flow);
    // Qt places its whole-point page's top edge at y = 0; the exact page's top is that far off.
    flow.paint(writer, written.height() - height);
    // Ending the painter writes the remainder of the document, so bytes is complete only after
    // this.
    if (!painter.end())
        throw ExportError(QStringLiteral("não foi possível gravar o documento PDF"));
    buffer.close();
    return pdfWithExactPageSize(std::move(bytes), written, QSizeF(width, height));
}

}  // namespace

// Places title, subtitle, one table and the closing lines in that order. The parameters are copies
// owned by the coroutine, and the callback may capture them by reference because pdfDocument has
// run it by the time it returns.
QCoro::Task<QByteArray> PdfReportBuilder::build(QColor headerColor, QStringList headers,
                                                QList<QStringList> rows, QString subtitle,
                                                QString title, QStringList footerLines,
                                                bool landscape) {
    // There is no co_await here, so the whole document is built in one go on the thread that runs
    // the coroutine.
    co_return pdfDocument(landscape, title, [&](PdfFlow& flow) {
        flow.addText(flow.addStyle(pdfFont(pdfTitlePt, true), headerColor), title);
        flow.addSpace(pdfSpaceUnderTitlePt);
        flow.addText(flow.addStyle(pdfFont(pdfSubtitlePt, false), pdfSubtitleGrey), subtitle);
        flow.addSpace(pdfSpaceUnderSubtitlePt);

        PdfTable& table = flow.newTable();
        table.headers = headers;
        table.rows = rows;
        table.headerFill = headerColor;
        table.border = Qt::black;
        table.borderWidthPt = 1;
        flow.addTable(table);

        // These lines follow the table once, in the body; they are not the page footer and move to
        // a new page when they do not fit.
        if (!footerLines.isEmpty()) {
            flow.addSpace(pdfSpaceAboveFooterLinesPt);
            const PdfTextStyle& style = flow.addStyle(pdfFont(pdfFooterLinePt, true), Qt::black);
            for (const QString& line : footerLines) flow.addText(style, line);
        }
    });
}

// Places one titled table per section under a common heading, always in landscape, each in its
// section's colour.
QCoro::Task<QByteArray> PdfReportBuilder::buildSections(QList<PdfReportSection> sections,
                                                        QString subtitle) {
    co_return pdfDocument(true, sectionsTitle, [&](PdfFlow& flow) {
        flow.addText(flow.addStyle(pdfFont(pdfTitlePt, true), Qt::black), sectionsTitle);
        flow.addSpace(pdfSpaceUnderTitlePt);
        flow.addText(flow.addStyle(pdfFont(pdfSubtitlePt, false), pdfSubtitleGrey), subtitle);
        flow.addSpace(pdfSpaceUnderSubtitlePt);

        for (const PdfReportSection& section : sections) {
            PdfTable& table = flow.newTable();
            table.headers = section.headers;
            table.rows = section.rows;
            table.headerFill = section.color;
            table.border = pdfSectionBorderGrey;
            table.borderWidthPt = 0.5;
            const PdfTextStyle& titleStyle =
                flow.addStyle(pdfFont(pdfSectionTitlePt, true), section.color);
            // Has to come before keepWithTable, which reads the heights measured here.
            flow.prepareTable(table);
            flow.keepWithTable(titleStyle, section.title, table, pdfSpaceUnderSectionTitlePt);
            flow.addText(titleStyle, section.title);
            flow.addSpace(pdfSpaceUnderSectionTitlePt);
            flow.addTable(table);
            // After the last section this only moves y and so adds no blank page.
            flow.addSpace(pdfSpaceAfterSectionPt);
        }
    });
}
