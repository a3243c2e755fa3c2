/*
 * Lays out one-line texts for a PDF style, keeps the result per distinct string and paints from
 * it. Measuring and drawing both go through the same cache, so a text measured for its column is
 * already shaped when it is drawn. Metrics and advances are kept in points, glyph places in device
 * units.
 */
#include "helper/export/pdf_text_style.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>

// `f` is moved from first, so the metrics are built from the member `font`; this relies on `font`
// being declared before `metrics`, and `metrics` before the two heights. At 1200 dpi a point is
// 16.67 units, so a height of 200 units becomes 12 points.
PdfTextStyle::PdfTextStyle(QFont f, QColor c, QPaintDevice* paintDevice)
    : font(std::move(f)),
      color(c),
      metrics(font, paintDevice),
      lineHeight(metrics.height() / pdfUnitsPerPoint),
      ascent(metrics.ascent() / pdfUnitsPerPoint),
      device(paintDevice) {}

// The reference points into the hash: use it before shaping another text, since an insertion can
// move the entries.
const PdfShapedText& PdfTextStyle::shaped(const QString& text) const {
    const auto known = _shaped.constFind(text);
    if (known != _shaped.constEnd()) return *known;
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    PdfShapedText out;
    if (line.isValid()) {
        out.advance = line.horizontalAdvance() / pdfUnitsPerPoint;
        const QList<QGlyphRun> runs = layout.glyphRuns();
        out.mixed = runs.size() > 1;
        if (runs.size() == 1) {
            const QGlyphRun& run = runs.front();
            out.glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            out.xs.reserve(positions.size());
            for (const QPointF& at : positions) out.xs.append(float(at.x()));
            out.baseline = positions.isEmpty() ? float(line.ascent()) : float(positions[0].y());
            out.font = run.rawFont();
        }
    }
    return *_shaped.insert(text, std::move(out));
}

void PdfTextStyle::draw(QPainter& painter, const QString& text, QPointF topLeft) const {
    const PdfShapedText& laid = shaped(text);
    // Text without glyphs of its own has no valid raw font and lands here too. drawText places the
    // baseline, hence the ascent added to the top.
    if (laid.mixed || !laid.font.isValid()) {
        painter.drawText(topLeft + QPointF(0, ascent * pdfUnitsPerPoint), text);
        return;
    }
    if (laid.glyphs.isEmpty()) return;
    QList<QPointF> positions;
    positions.reserve(laid.xs.size());
    for (const float x : laid.xs) positions.append(QPointF(x, laid.baseline));
    QGlyphRun run;
    run.setRawFont(laid.font);
    run.setGlyphIndexes(laid.glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(topLeft, run);
}
