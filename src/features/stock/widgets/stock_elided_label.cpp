/*
 * Breaks a text into lines by itself and gives QLabel the finished lines joined by newlines.
 * linesAt() does the breaking for both fit() and sizeHint(), so the height asked for matches the
 * lines shown. The text is fitted again on a new text, size or font.
 */
#include "features/stock/widgets/stock_elided_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStringList>

StockElidedLabel::StockElidedLabel(const QString& text, int maxLines, QWidget* parent)
    : QLabel(parent), _maxLines(qMax(1, maxLines)) {
    setTextFormat(Qt::PlainText);
    // The width is the layout's to choose; otherwise a long name would push its neighbours aside.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

StockElidedLabel::~StockElidedLabel() = default;

void StockElidedLabel::setFullText(const QString& text) {
    _full = text;
    setToolTip(text);
    fit();
    updateGeometry();
}

QStringList StockElidedLabel::linesAt(int width) const {
    const QFontMetrics metrics(font());
    QStringList lines;
    // Single spaces between words let each cut drop exactly one character.
    QString rest = _full.simplified();
    // Stops one line short of the limit, as the last is made below with the ellipsis. With a limit
    // of 1 the loop does not run.
    while (!rest.isEmpty() && lines.size() < _maxLines - 1) {
        if (metrics.horizontalAdvance(rest) <= width) break;
        // The most words that fit; a single word too long goes to the last line's ellipsis.
        qsizetype cut = -1;
        for (qsizetype at = rest.indexOf(u' '); at > 0; at = rest.indexOf(u' ', at + 1)) {
            if (metrics.horizontalAdvance(rest.left(at)) > width) break;
            cut = at;
        }
        // No space, or a first word wider than the label: the rest goes to the elided line, even
        // if lines are left.
        if (cut <= 0) break;
        lines.append(rest.left(cut));
        rest = rest.mid(cut + 1);
    }
    // An empty text still gives one empty line, so the label keeps its height.
    if (!rest.isEmpty() || lines.isEmpty())
        lines.append(metrics.elidedText(rest, Qt::ElideRight, qMax(0, width)));
    return lines;
}

void StockElidedLabel::fit() {
    setText(linesAt(qMax(1, width())).join(u'\n'));
}

QSize StockElidedLabel::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {20, metrics.lineSpacing()};
}

QSize StockElidedLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    const int lines = int(linesAt(qMax(1, width())).size());
    return {metrics.horizontalAdvance(_full), metrics.lineSpacing() * lines};
}

void StockElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void StockElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) fit();
}
