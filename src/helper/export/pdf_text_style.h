#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

class QPaintDevice;
class QPainter;

// Device units per point: the report's writer draws at 1200 dots per inch, so text and lines are
// placed to a sixtieth of a point while its layout is reckoned in points.
inline constexpr int pdfResolution = 1200;
inline constexpr double pdfUnitsPerPoint = pdfResolution / 72.0;

// A text laid out once in one style: its glyphs with their places along the line. A report
// repeats the same few texts (a status, a payment, a date) on thousands of rows, and laying a
// text out is most of what drawing it costs; each distinct text is laid out once per document
// and drawn from its glyphs after that. Kept small, as a long report holds many of them.
struct PdfShapedText {
    double advance = 0;
    QList<quint32> glyphs;
    QList<float> xs;
    // The baseline's distance from the line's top, in device units.
    float baseline = 0;
    // The font the glyphs are of (shared, not copied).
    QRawFont font;
    // Set in more than one font (a character Roboto lacks): drawn as text.
    bool mixed = false;
};

// One style of text of a report's PDF, with its metrics in points and the texts it has laid out.
struct PdfTextStyle {
    QFont font;
    QColor color;
    QFontMetricsF metrics;
    double lineHeight;
    double ascent;
    QPaintDevice* device;

    PdfTextStyle(QFont f, QColor c, QPaintDevice* paintDevice);

    double advance(const QString& text) const { return shaped(text).advance; }
    const PdfShapedText& shaped(const QString& text) const;
    // Draws a one-line text with its line's top-left at `topLeft` (device units): from its
    // glyphs when it has them, else as text.
    void draw(QPainter& painter, const QString& text, QPointF topLeft) const;

private:
    mutable QHash<QString, PdfShapedText> _shaped;
};
