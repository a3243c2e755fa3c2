/*
 * Draws the small controls of the fiscal pages directly with QPainter and builds the empty state
 * from labels. The setters store the new values and ask for a repaint, and paintEvent() works
 * everything out again from the members. The size hints and the paint code use the same fonts and
 * margins, so they have to be changed together.
 */
#include "features/fiscal/widgets/fiscal_report_widgets.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace FiscalDocumentWidgets {

Pill::Pill(const QString& text, const QColor& color, int pixelSize, bool edged, QWidget* parent)
    : QWidget(parent), _text(text), _color(color), _pixelSize(pixelSize), _edged(edged) {
    // Fixed in both directions, so a layout gives the pill exactly its sizeHint().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

Pill::~Pill() = default;

void Pill::set(const QString& text, const QColor& color) {
    _text = text;
    _color = color;
    // The hint depends on the text, so the layout has to ask for it again; update() alone would
    // repaint the new text at the old size.
    updateGeometry();
    update();
}

QSize Pill::sizeHint() const {
    const QFontMetrics metrics(robotoMedium(_pixelSize));
    return {metrics.horizontalAdvance(_text) + 16, metrics.height() + 6};
}

void Pill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // An edged pill is fully rounded. The filled one asks for a radius of 20, capped below at half
    // the height, so up to about 40 high both shapes come out the same.
    const double radius = _edged ? area.height() / 2 : 20;
    QColor fill = _color;
    fill.setAlphaF(_edged ? 0.10F : 0.12F);
    QPainterPath pill;
    pill.addRoundedRect(area, std::min(radius, area.height() / 2),
                        std::min(radius, area.height() / 2));
    p.fillPath(pill, fill);
    if (_edged) {
        QColor edge = _color;
        edge.setAlphaF(0.30F);
        p.setPen(QPen(edge, 1));
        p.drawPath(pill);
    }
    // Text takes the full colour; the lowered alpha went to the copies used for fill and edge.
    p.setPen(_color);
    p.setFont(robotoMedium(_pixelSize));
    p.drawText(rect(), Qt::AlignCenter, _text);
}

Chip::Chip(const QString& text, const QColor& accent, bool dropDown, QWidget* parent)
    : QAbstractButton(parent), _accent(accent), _dropDown(dropDown) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

Chip::~Chip() = default;

// Repaints without a new layout, because the look changes colours and not the size.
void Chip::setLook(Look look) {
    _look = look;
    update();
}

// The hint is a little wider than the margins paintEvent() takes: 24 against 10 + 10, and 44
// against 10 + 26 with the arrow. Text at its hinted width is therefore not elided.
QSize Chip::sizeHint() const {
    const QFontMetrics metrics(robotoMedium(12));
    return {metrics.horizontalAdvance(text()) + (_dropDown ? 44 : 24), 34};
}

void Chip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill;
    QColor edge;
    QColor ink;
    const QColor grey = palette().color(QPalette::PlaceholderText);
    // The three colours start out invalid, so a new Look needs a case that sets them all.
    switch (_look) {
        case Look::selected:
            fill = _accent;
            edge = _accent;
            ink = Qt::white;
            break;
        case Look::active:
            fill = _accent;
            fill.setAlphaF(0.08F);
            edge = _accent;
            ink = _accent;
            break;
        case Look::plain:
            fill = grey;
            fill.setAlphaF(0.12F);
            edge = grey;
            edge.setAlphaF(0.35F);
            ink = palette().color(QPalette::WindowText);
            break;
    }
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(area, 8, 8);
    p.setPen(ink);
    p.setFont(robotoMedium(12));
    // The right margin grows from 10 to 26 to keep the text clear of the arrow, whose box is 20
    // wide and ends 6 before the edge.
    QRect textArea = rect().adjusted(10, 0, _dropDown ? -26 : -10, 0);
    p.drawText(textArea, Qt::AlignCenter,
               QFontMetrics(robotoMedium(12)).elidedText(text(), Qt::ElideRight, textArea.width()));
    if (_dropDown) {
        p.setFont(AppFonts::iconFont(18));
        p.drawText(QRect(width() - 26, 0, 20, height()), Qt::AlignCenter,
                   MaterialIcons::arrowDropDown);
    }
}

// The returned box belongs to the parent, and the label handed out through text belongs to the
// box, so that pointer is good as long as the box lives. The label starts empty for the caller to
// fill, and text must not be null.
QWidget* emptyState(const QString& objectName, QLabel** text, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(objectName);
    auto* column = new QVBoxLayout(box);
    // One part of the spare height goes above and two below, which sets the content above the
    // middle: 300 spare pixels split into 100 and 200.
    column->addStretch(1);
    auto* picture = new QLabel(MaterialIcons::inbox, box);
    picture->setFont(AppFonts::iconFont(120));
    picture->setAlignment(Qt::AlignCenter);
    picture->setFixedHeight(150);
    picture->setProperty("themeRole", QStringLiteral("hint"));
    column->addWidget(picture);
    auto* label = new QLabel(box);
    label->setObjectName(objectName + QStringLiteral("Text"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(robotoRegular(14));
    label->setProperty("themeRole", QStringLiteral("hint"));
    column->addWidget(label);
    column->addStretch(2);
    *text = label;
    return box;
}

SummaryCard::SummaryCard(const QColor& accent, QWidget* parent) : QWidget(parent), _accent(accent) {
    // Together with the fixed vertical policy and the hint of 96, this keeps the height constant,
    // and the tile rows below are placed for it.
    setMinimumHeight(96);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

SummaryCard::~SummaryCard() = default;

// No new layout is needed, as the size hint does not depend on the tiles.
void SummaryCard::setTiles(const QList<SummaryTile>& tiles) {
    _tiles = tiles;
    update();
}

void SummaryCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, _accent);
    gradient.setColorAt(1, _accent.lighter(135));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(rect()), 14, 14);
    // An empty card shows the bare gradient; returning here also avoids dividing by zero below.
    if (_tiles.isEmpty()) return;
    // Whole pixels, so a remainder stays free at the right: 600 over 7 tiles gives 85 each and
    // leaves 5.
    const int width = this->width() / int(_tiles.size());
    for (qsizetype i = 0; i < _tiles.size(); ++i) {
        const SummaryTile& tile = _tiles[i];
        // In a card 96 high the icon covers y 10 to 34, the value 36 to 60 and the label 62 to 82.
        const QRect cell(int(i) * width, 10, width, height() - 20);
        p.setPen(QColor(255, 255, 255, 210));
        p.setFont(AppFonts::iconFont(20));
        p.drawText(QRect(cell.left(), cell.top(), cell.width(), 24), Qt::AlignCenter, tile.icon);
        p.setPen(tile.valueColor);
        p.setFont(robotoBold(16));
        p.drawText(
            QRect(cell.left() + 4, cell.top() + 26, cell.width() - 8, 24), Qt::AlignCenter,
            QFontMetrics(robotoBold(16)).elidedText(tile.value, Qt::ElideRight, cell.width() - 8));
        p.setPen(Qt::white);
        p.setFont(robotoRegular(11));
        p.drawText(QRect(cell.left() + 4, cell.top() + 52, cell.width() - 8, 20), Qt::AlignCenter,
                   tile.label);
    }
}

}  // namespace FiscalDocumentWidgets
