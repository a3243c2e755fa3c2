/*
 * Draws one selectable reason as a radio mark with wrapped text beside it, and reports a tap
 * through a callback. linesFor does the wrapping for painting, for the height and for shownLines
 * alike, so the height reserved always matches the lines drawn; a change to font, padding or
 * wrapping must keep going through it and textWidth. A tap does not change the mark: the owner
 * does that with setChecked.
 */
#include "features/order/widgets/cancellation_reason_row_widget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int reasonRowRadioSide = 20;
constexpr int reasonRowGap = 12;
constexpr int reasonRowPadding = 8;

QFont reasonRowFont() {
    return robotoRegular(14);
}

}  // namespace

CancellationReasonRowWidget::CancellationReasonRowWidget(QString text, bool checked,
                                                         std::function<void()> onTap,
                                                         QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _checked(checked), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("cancellationReasonRow"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(_text);
}

CancellationReasonRowWidget::~CancellationReasonRowWidget() = default;

int CancellationReasonRowWidget::textWidth(int width) const {
    // At a width of 420 the text gets 420 - 20 - 12 - 16 = 372. The floor of 1 keeps the line
    // width positive in a very narrow row.
    return qMax(1, width - reasonRowRadioSide - reasonRowGap - 2 * reasonRowPadding);
}

QStringList CancellationReasonRowWidget::linesFor(int width) const {
    const QFont font = reasonRowFont();
    const QFontMetrics metrics(font);
    const int available = textWidth(width);
    QTextLayout layout(_text, font);
    QTextOption option;
    // A word longer than the line is broken inside, so that it does not run past the row's edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(available);
        // With maxLines at 3 this holds once two lines are stored: the third starts where the
        // second ended and takes all that is left, with an ellipsis only if it does not fit.
        if (lines.size() == maxLines - 1) {
            // The last line that may be drawn takes the rest of the text, cut.
            const QString rest = _text.mid(line.textStart());
            // simplified() turns line breaks in the rest into spaces, so it can be drawn as one
            // line.
            lines.append(metrics.elidedText(rest.simplified(), Qt::ElideRight, available));
            break;
        }
        lines.append(_text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // At least one line is returned, even for an empty text.
    if (lines.isEmpty()) lines.append(QString());
    return lines;
}

QStringList CancellationReasonRowWidget::shownLines() const {
    // Before the row has a width, the preferred width of sizeHint stands in.
    return linesFor(width() > 0 ? width() : sizeHint().width());
}

int CancellationReasonRowWidget::heightForWidth(int width) const {
    const QFontMetrics metrics(reasonRowFont());
    const int textHeight = int(linesFor(width).size()) * metrics.lineSpacing();
    // With a line spacing of 17, one line gives max(20, 17) + 16 = 36 and three lines give 51 + 16
    // = 67. The mark's side is the least height, so it is never cut.
    return qMax(reasonRowRadioSide, textHeight) + 2 * reasonRowPadding;
}

QSize CancellationReasonRowWidget::sizeHint() const {
    const int width = 420;
    return {width, heightForWidth(width)};
}

void CancellationReasonRowWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QColor accent = pal.color(QPalette::Highlight);
    const QColor body = pal.color(QPalette::WindowText);

    QFont icon = AppFonts::iconFont(reasonRowRadioSide);
    painter.setFont(icon);
    painter.setPen(_checked ? accent : pal.color(QPalette::PlaceholderText));
    const QRect radio(reasonRowPadding, reasonRowPadding, reasonRowRadioSide, reasonRowRadioSide);
    painter.drawText(
        radio, Qt::AlignCenter,
        _checked ? MaterialIcons::radioButtonChecked : MaterialIcons::radioButtonUnchecked);

    const QFont font = reasonRowFont();
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(body);
    const int left = reasonRowPadding + reasonRowRadioSide + reasonRowGap;
    int top = reasonRowPadding;
    const QStringList lines = linesFor(width());
    // A single line stands level with the mark.
    if (lines.size() == 1) top += (reasonRowRadioSide - metrics.height()) / 2;
    for (const QString& line : lines) {
        painter.drawText(QRect(left, top, textWidth(width()), metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        top += metrics.lineSpacing();
    }
}

void CancellationReasonRowWidget::setChecked(bool checked) {
    // The dialog sets every row again at each refresh; rows whose state stays the same are not
    // repainted.
    if (_checked == checked) return;
    _checked = checked;
    update();
}

void CancellationReasonRowWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Last: the dialog may rebuild its rows on a choice.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}
