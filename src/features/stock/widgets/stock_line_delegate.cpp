/*
 * Measures and paints the rows of a count's lists, with wrapped titles, a value column and an
 * optional button. Widths are worked out from the right: the button, then the value and its note,
 * and the title gets the rest. cardHeight() and paint() both ask titleLines(), so the height
 * reserved fits the lines drawn as long as both are given the same row width. Text widths, font
 * heights and wrapped titles are cached, because views ask for them over and over.
 */
#include "features/stock/widgets/stock_line_delegate.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include "common/widgets/theme_role_colors.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

namespace {

// Measuring and painting both rely on these three, so the space reserved and the space used move
// together.
constexpr int linePadding = 16;
constexpr int lineGap = 12;
constexpr int lineActionSide = 32;

QFont titleFont() {
    return robotoMedium(14);
}

QFont smallFont() {
    return robotoRegular(12);
}

QFont valueFont(bool bold) {
    return bold ? robotoBold(14) : robotoMedium(14);
}

// The text laid out in lines of `width`, at most `maxLines`, the last one cut with an ellipsis.
QStringList wrapInto(const QString& text, const QFont& font, int width, int maxLines) {
    const QFontMetrics metrics(font);
    // A limit of zero or less is treated as one line.
    if (maxLines <= 1) return {metrics.elidedText(text, Qt::ElideRight, width)};
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The line breaks where this width ends, so its length can be read only after the width is
        // set.
        line.setLineWidth(width);
        // The last line allowed takes all the text still left, not just what fits on it, so the
        // ellipsis appears exactly when something is cut off. With a limit of 2 this is reached
        // when one line is already held.
        if (lines.size() == maxLines - 1) {
            lines.append(
                metrics.elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width));
            break;
        }
        // Trimming drops the space left at the point where the line broke.
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

}  // namespace

StockLineDelegate::StockLineDelegate(const StockLineRows& rows, RowAction action)
    : _rows(rows), _action(std::move(action)) {}

StockLineDelegate::~StockLineDelegate() = default;

// The colours exist only from here on; until then paint() draws nothing.
void StockLineDelegate::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
}

int StockLineDelegate::advance(Text kind, const QString& text) {
    // Shared by every list of the counts, whose screens show the same names again and again;
    // emptied when it grows past what a few counts of a large catalogue need.
    static QHash<QString, int> measured;
    // The kind goes in front as one digit, so the same text is kept apart by font: "0Total" is a
    // title and "1Total" a plain value.
    const QString key = QChar(u'0' + int(kind)) + text;
    const auto held = measured.constFind(key);
    if (held != measured.constEnd()) return held.value();
    // Everything is dropped at once and before the insert, so the cache never holds more than
    // 50,001 widths.
    if (measured.size() > 50'000) measured.clear();
    QFont font = titleFont();
    if (kind == Text::value) font = valueFont(false);
    if (kind == Text::boldValue) font = valueFont(true);
    if (kind == Text::small) font = smallFont();
    const int width = QFontMetrics(font).horizontalAdvance(text);
    measured.insert(key, width);
    return width;
}

// The column is as wide as the wider of value and note. Zero means there is neither, and
// titleWidth() then leaves out the gap as well.
int StockLineDelegate::valueWidth(const StockLine& line) const {
    int width = 0;
    if (!line.value.isEmpty())
        width = advance(line.valueBold ? Text::boldValue : Text::value, line.value);
    if (!line.note.isEmpty()) width = qMax(width, advance(Text::small, line.note));
    return width;
}

// A row 360 wide with a button and a value of 50 leaves 360 - 16 - 36 - 62 - 16 = 230 for the
// title. The floor of 1 covers rows too narrow for their value.
int StockLineDelegate::titleWidth(const StockLine& line, int rowWidth) const {
    int right = rowWidth - linePadding;
    if (!_action.name.isEmpty()) right -= lineActionSide + 4;
    const int value = valueWidth(line);
    if (value > 0) right -= value + lineGap;
    return qMax(1, right - linePadding);
}

QStringList StockLineDelegate::titleLines(const StockLine& line, int rowWidth) const {
    const int width = titleWidth(line, rowWidth);
    // Most titles fit on their line, which needs no more than their width, measured once.
    if (advance(Text::title, line.title) <= width) return {line.title};
    // A new row width makes the old wrappings useless, so they are dropped instead of piling up
    // while a window is resized.
    if (_measuredWidth != rowWidth) {
        _measuredWidth = rowWidth;
        _wrapped.clear();
    }
    // The title's own width is in the key because it differs between rows of the same width, with
    // the size of their values. The line limit is there because it changes where the text is cut.
    const QString key =
        QString::number(width) + u'|' + QString::number(line.titleLines) + u'|' + line.title;
    const auto held = _wrapped.constFind(key);
    if (held != _wrapped.constEnd()) return held.value();
    const QStringList lines = wrapInto(line.title, titleFont(), width, line.titleLines);
    _wrapped.insert(key, lines);
    return lines;
}

int StockLineDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    Q_UNUSED(grid)
    if (!index.isValid()) return 56;
    const StockLine& line = _rows.row(index.row());
    // The four heights are measured on the first valid row and kept for the delegate's life.
    if (!_heights) {
        _heights = Heights{QFontMetrics(titleFont()).height(), QFontMetrics(smallFont()).height(),
                           QFontMetrics(valueFont(false)).height(),
                           QFontMetrics(valueFont(true)).height()};
    }
    const int small = _heights->small;
    int left = int(titleLines(line, width).size()) * _heights->title;
    if (!line.subtitle.isEmpty()) left += 2 + small;
    int right = line.value.isEmpty() ? 0 : (line.valueBold ? _heights->boldValue : _heights->value);
    if (!line.note.isEmpty()) right += 2 + small;
    // With a title line of 20 and small text of 14, two title lines and a subtitle make 56, so the
    // row is 80 high. Short rows still get 48.
    return qMax(48, qMax(left, right) + 2 * lineGap);
}

QList<EntityCardDelegate::Action> StockLineDelegate::actions(const QRect& card,
                                                             const QModelIndex& index,
                                                             bool grid) const {
    Q_UNUSED(index)
    Q_UNUSED(grid)
    if (_action.name.isEmpty()) return {};
    // The button reaches 8 into the right padding: in a row 360 wide it covers 320 to 351. paint()
    // draws in this rectangle and toolTip() tests it, so both follow a change made here.
    return {{_action.name,
             QRect(card.right() - linePadding + 8 - lineActionSide + 1,
                   card.center().y() - lineActionSide / 2 + 1, lineActionSide, lineActionSide)}};
}

QString StockLineDelegate::toolTip(const QRect& card, const QModelIndex& index, bool grid,
                                   QPoint point) const {
    for (const Action& action : actions(card, index, grid))
        if (action.rect.contains(point)) return _action.tip;
    return {};
}

void StockLineDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index, bool grid,
                              bool hovered) const {
    Q_UNUSED(hovered)
    if (!index.isValid() || !_colors) return;
    const StockLine& line = _rows.row(index.row());
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics smallMetrics(smallFont());
    // The right edge of what is still free; a button moves it left before the value is placed.
    int right = card.right() - linePadding + 1;
    for (const Action& action : actions(card, index, grid)) {
        p.setPen(_colors->glyph(QStringLiteral("iconButton")));
        p.setFont(AppFonts::iconFont(20));
        p.drawText(action.rect, Qt::AlignCenter, _action.icon);
        right = action.rect.left() - 4;
    }
    if (!line.value.isEmpty() || !line.note.isEmpty()) {
        const QFont value = valueFont(line.valueBold);
        const int valueHeight = line.value.isEmpty() ? 0 : QFontMetrics(value).height();
        const int noteHeight = line.note.isEmpty() ? 0 : smallMetrics.height();
        // The gap of 2 counts only between two parts: 20 and 14 make 36, while a lone note stays
        // 14 and is centred by itself.
        const int block = valueHeight + (valueHeight && noteHeight ? 2 : 0) + noteHeight;
        const int width = valueWidth(line);
        int top = card.center().y() - block / 2 + 1;
        if (valueHeight) {
            p.setFont(value);
            p.setPen(_colors->text(line.valueRole));
            p.drawText(QRect(right - width, top, width, valueHeight),
                       Qt::AlignRight | Qt::AlignVCenter, line.value);
            top += valueHeight + 2;
        }
        if (noteHeight) {
            p.setFont(smallFont());
            p.setPen(_colors->text(QStringLiteral("hint")));
            p.drawText(QRect(right - width, top, width, noteHeight),
                       Qt::AlignRight | Qt::AlignVCenter, line.note);
        }
    }
    // The same calls as in cardHeight(), mostly answered from the caches.
    const QStringList title = titleLines(line, card.width());
    const int width = titleWidth(line, card.width());
    const int left = card.left() + linePadding;
    const int block = int(title.size()) * titleMetrics.height() +
                      (line.subtitle.isEmpty() ? 0 : 2 + smallMetrics.height());
    int top = card.center().y() - block / 2 + 1;
    p.setFont(titleFont());
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    for (const QString& text : title) {
        p.drawText(QRect(left, top, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   text);
        top += titleMetrics.height();
    }
    if (!line.subtitle.isEmpty()) {
        p.setFont(smallFont());
        p.setPen(_colors->text(QStringLiteral("hint")));
        p.drawText(QRect(left, top + 2, width, smallMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   smallMetrics.elidedText(line.subtitle, Qt::ElideRight, width));
    }
    // The last row has no line under it. The others draw it on their own bottom pixel row, so it
    // stays inside the card.
    if (index.row() + 1 < _rows.rowCount()) {
        p.setPen(_colors->background(QStringLiteral("divider")));
        p.drawLine(card.left() + linePadding, card.bottom(), card.right() - linePadding,
                   card.bottom());
    }
}
