/*
 * Draws a mock thermal receipt and the panel around it. A new model or column count given to the
 * panel leads to refresh, which marks the chosen button, builds the sample lines and hands them to
 * the paper with the count. The paper lays out its text once per change and keeps the layouts,
 * their tops and the total height, which painting and sizeHint only read. Code that alters the
 * lines or columns must therefore run relayout before the next paint.
 */
#include "features/print_template/widgets/thermal_preview.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>

#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

constexpr qreal topBand = 6;
constexpr qreal sideMargin = 6;
constexpr qreal verticalMargin = 10;
constexpr qreal tearHeight = 14;
constexpr qreal shadowOffset = 3;
const QString emptyText = QStringLiteral("Nenhuma seção ativa");

QFont courierAt(qreal pixelSize, bool bold, QPaintDevice* device) {
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    // Points from pixels at the device's own resolution keep the fractional sizes.
    font.setPointSizeF(pixelSize * 72.0 / (device->logicalDpiY() > 0 ? device->logicalDpiY() : 96));
    font.setBold(bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    // The sizes assume a face whose columns are 0.52 em wide; the installed Courier may be
    // wider, so its letters are narrowed to that width and a full rule fits on one line.
    const qreal advance = QFontMetricsF(font, device).horizontalAdvance(QLatin1Char('0'));
    const qreal em = QFontMetricsF(font, device).height() > 0 ? pixelSize : 1;
    if (advance > 0) {
        // A face 0.6 em wide gives 86, cut down from 86.7, so a full row ends slightly inside the
        // margin. A face narrower than 0.52 em is not widened, and 50 is the floor.
        const int stretch = qBound(50, int(100 * 0.52 * em / advance), 100);
        if (stretch < 100) font.setStretch(stretch);
    }
    return font;
}

// The torn lower edge: white teeth pointing down, grey between and below them.
void paintTearEdge(QPainter& p, const QRectF& band) {
    p.fillRect(band, Qt::white);
    QPainterPath shape;
    shape.moveTo(band.left(), band.top());
    bool low = true;
    // The steps of 7 end by turns at 70% of the band's height and at its top, so on a band of 14
    // the white tips hang 9.8 down. The last step is cut at the edge: a width of 312 leaves one of
    // 4.
    for (qreal x = 0; x < band.width(); x += 7) {
        const qreal next = qMin(x + 7, band.width());
        shape.lineTo(band.left() + next, band.top() + (low ? band.height() * 0.7 : 0));
        low = !low;
    }
    shape.lineTo(band.right(), band.bottom());
    shape.lineTo(band.left(), band.bottom());
    shape.closeSubpath();
    p.fillPath(shape, QColor(0x9E, 0x9E, 0x9E));
}

}  // namespace

// Laying out here gives sizeHint a height before there is content: the empty strip is 6 + 10 + 20
// + 10 + 14 = 60 high.
ThermalPaper::ThermalPaper(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("thermalPaper"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    relayout();
}

// Defined here because unique_ptr needs the complete QTextLayout to delete it, and the header only
// declares that class.
ThermalPaper::~ThermalPaper() = default;

qreal ThermalPaper::paperWidthFor(int columns) {
    return columns == 48 ? wideWidth : narrowWidth;
}

// The column count must not be zero. 32 columns on 224 give 212 / 32 / 0.52, about 12.7 pixels,
// and 48 on 312 about 12.0, so both rolls show text of nearly the same size.
qreal ThermalPaper::baseFontSize(qreal paperWidth, int columns) {
    return (paperWidth - 2 * sideMargin) / columns / 0.52;
}

// With 32 columns the levels give about 12.7, 22.9 and 28.0 pixels, which fit some 32, 17 and 14
// characters on a row.
qreal ThermalPaper::fontSizeFor(qreal paperWidth, int columns, int level) {
    const int clamped = qBound(1, level, 3);
    const qreal factor = clamped == 1 ? 1.0 : clamped == 2 ? 1.8 : 2.2;
    return baseFontSize(paperWidth, columns) * factor;
}

// A count of zero or less becomes 32, which keeps the division in baseFontSize valid. Both fields
// are set before relayout reads them; updateGeometry then announces the new sizeHint to the parent
// layout, and update repaints even when the size is unchanged.
void ThermalPaper::setContent(QList<PreviewLine> lines, int columns) {
    _lines = std::move(lines);
    _columns = columns > 0 ? columns : 32;
    relayout();
    updateGeometry();
    update();
}

// _layouts and _tops grow together, one entry per preview line, and paintEvent pairs them by
// index. A wrapped line keeps its single entry and takes more height: two rows at 12.7 pixels move
// y down by about 35.7.
void ThermalPaper::relayout() {
    _layouts.clear();
    _tops.clear();
    const qreal width = paperWidth();
    const qreal inner = width - 2 * sideMargin;
    qreal y = topBand + verticalMargin;
    for (const PreviewLine& line : _lines) {
        const qreal size = fontSizeFor(width, _columns, line.size);
        auto layout = std::make_unique<QTextLayout>(line.text, courierAt(size, line.bold, this));
        QTextOption option(line.centred ? Qt::AlignHCenter : Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        _tops.push_back(y);
        qreal lineY = 0;
        layout->beginLayout();
        for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
            row.setLineWidth(inner);
            // A line height of 1.4 times the font size, the text centred in it.
            row.setPosition(QPointF(0, lineY + (size * 1.4 - row.height()) / 2));
            lineY += size * 1.4;
        }
        layout->endLayout();
        // At least one row's height is taken, so a line with empty text still leaves its gap.
        y += qMax(lineY, size * 1.4);
        _layouts.push_back(std::move(layout));
    }
    // Room for the notice, which paintEvent draws in a box of the same height.
    if (_lines.isEmpty()) y += 20;
    _contentHeight = y + verticalMargin + tearHeight;
}

// The extra 1 makes up for the fractions that int cuts off, so the shadow's edge is not clipped.
QSize ThermalPaper::sizeHint() const {
    return {int(paperWidth() + shadowOffset + 1), int(_contentHeight + shadowOffset + 1)};
}

// Painted back to front: the shadow lies under the paper, and the torn edge comes last to cover
// the foot of the strip.
void ThermalPaper::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal width = paperWidth();
    const QRectF paper(0, 0, width, _contentHeight);
    p.fillRect(paper.translated(shadowOffset, shadowOffset), QColor(0, 0, 0, 40));
    p.fillRect(paper, Qt::white);
    p.fillRect(QRectF(0, 0, width, topBand), QColor(0xE0, 0xE0, 0xE0));
    if (_lines.isEmpty()) {
        QFont small = font();
        small.setPixelSize(12);
        p.setFont(small);
        p.setPen(QColor(0x9E, 0x9E, 0x9E));
        p.drawText(QRectF(sideMargin, topBand + verticalMargin, width - 2 * sideMargin, 20),
                   Qt::AlignCenter, emptyText);
    } else {
        p.setPen(Qt::black);
        for (std::size_t i = 0; i < _layouts.size(); ++i)
            _layouts[i]->draw(&p, QPointF(sideMargin, _tops[i]));
    }
    paintTearEdge(p, QRectF(0, _contentHeight - tearHeight, width, tearHeight));
}

ThermalPreviewPanel::ThermalPreviewPanel(PrintTemplateConfig model, QWidget* parent)
    : QWidget(parent), _model(std::move(model)) {
    setObjectName(QStringLiteral("thermalPreviewPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(MaterialIcons::receipt, this);
    icon->setFont(AppFonts::iconFont(16));
    icon->setProperty("themeRole", QStringLiteral("accentIcon"));
    header->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Prévia"), this);
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    header->addWidget(title);
    header->addStretch(1);
    auto* selector = new QWidget(this);
    selector->setObjectName(QStringLiteral("paperSelector"));
    auto* pair = new QHBoxLayout(selector);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(0);
    pair->addWidget(paperButton(QStringLiteral("58mm"), 32));
    pair->addWidget(paperButton(QStringLiteral("80mm"), 48));
    header->addWidget(selector);
    column->addLayout(header);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("thermalPreviewScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* holder = new QWidget(scroll);
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 4, 0, 8);
    _paper = new ThermalPaper(holder);
    centre->addWidget(_paper, 0, Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    // Has to come last, since refresh uses both the buttons and _paper.
    refresh();
}

ThermalPreviewPanel::~ThermalPreviewPanel() = default;

QPushButton* ThermalPreviewPanel::paperButton(const QString& label, int columns) {
    auto* b = new QPushButton(label, this);
    b->setObjectName(QStringLiteral("paper_") + label);
    b->setProperty("themeRole", QStringLiteral("segment"));
    b->setProperty("columns", columns);
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QPushButton::clicked, this, [this, columns] { setColumns(columns); });
    _buttons.append(b);
    return b;
}

void ThermalPreviewPanel::setModel(PrintTemplateConfig model) {
    _model = std::move(model);
    refresh();
}

void ThermalPreviewPanel::setColumns(int columns) {
    _columns = columns;
    refresh();
}

void ThermalPreviewPanel::refresh() {
    for (QPushButton* b : _buttons) {
        b->setProperty("selected", b->property("columns").toInt() == _columns);
        // Qt does not reapply style sheet rules when a dynamic property changes, so the button is
        // unpolished and polished to show its new state.
        b->style()->unpolish(b);
        b->style()->polish(b);
    }
    // Both calls get the same count, so a rule of that many characters fits the font size derived
    // from it.
    _paper->setContent(ThermalPreviewLines::build(_model, _columns), _columns);
}
