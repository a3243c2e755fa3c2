/*
 * Paints a clickable card and reports a tap on it through a signal. The constructor lays out the
 * labels and the shadow once, and restyle() colours them, then and after each palette change. The
 * background is not stored: paintEvent() asks background() for it, which depends on the palette
 * and on the hover state kept by the enter and leave events.
 */
#include "features/reports/widgets/report_hub_card.h"

#include <QEnterEvent>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "features/reports/widgets/report_ui.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int hubIconSize = 28;
constexpr int hubDiscSize = 52;
constexpr qreal hubRadius = 14;

// Returned by value, so constData() on the result is valid only until the end of the statement
// that calls this. The name has to fit in Latin-1: "fees" with "Icon" gives "feesIcon".
QByteArray hubPartName(const QString& card, const char* part) {
    return (card + QLatin1String(part)).toLatin1();
}

}  // namespace

ReportHubCard::ReportHubCard(const QString& objectName, Face face, QWidget* parent)
    : QWidget(parent), _face(std::move(face)) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    _shadow = new QGraphicsDropShadowEffect(this);
    _shadow->setBlurRadius(14);
    _shadow->setOffset(0, 3);
    // The card takes ownership of the effect; _shadow is kept only so that restyle() can recolour
    // it.
    setGraphicsEffect(_shadow);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 18, 16, 18);
    row->setSpacing(16);
    _icon = ReportUi::glyph(_face.glyph, hubPartName(objectName, "Icon").constData(), hubIconSize,
                            nullptr, this);
    _icon->setFixedSize(hubDiscSize, hubDiscSize);
    row->addWidget(_icon);
    auto* words = new QVBoxLayout;
    words->setSpacing(4);
    _title = ReportUi::label(_face.title, hubPartName(objectName, "Title").constData(),
                             robotoBold(16), nullptr, this);
    words->addWidget(_title);
    QLabel* subtitle =
        ReportUi::label(_face.subtitle, hubPartName(objectName, "Subtitle").constData(),
                        robotoRegular(13), "hint", this);
    subtitle->setWordWrap(true);
    words->addWidget(subtitle);
    row->addLayout(words, 1);
    _chevron = ReportUi::glyph(MaterialIcons::chevronRight,
                               hubPartName(objectName, "Chevron").constData(), 24, nullptr, this);
    row->addWidget(_chevron);
    // Comes last because it styles the labels and the shadow created above.
    restyle();
}

ReportHubCard::~ReportHubCard() = default;

QColor ReportHubCard::background() const {
    const QColor card = palette().color(QPalette::AlternateBase);
    if (!_hovered) return card;
    QColor grey(0x9E, 0x9E, 0x9E);
    grey.setAlphaF(0.4F);
    return AppTheme::blended(grey, card);
}

void ReportHubCard::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event)
    QPainter p(this);
    // The line and fill are drawn half a pixel in, which keeps the one pixel edge sharp and inside
    // the card.
    p.setRenderHint(QPainter::Antialiasing);
    QColor edge = QColor::fromRgba(_face.colour);
    edge.setAlphaF(0.25F);
    p.setPen(QPen(edge, 1));
    p.setBrush(background());
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), hubRadius, hubRadius);
}

void ReportHubCard::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    _hovered = true;
    // Nothing else repaints the card in its new background, so the change of state has to ask for
    // it.
    update();
}

void ReportHubCard::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    _hovered = false;
    update();
}

void ReportHubCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // The release has to fall inside the card: a press dragged off it before letting go is not a
    // tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void ReportHubCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A change of theme gives the card another colour: the colours are read again against it.
    if (event->type() == QEvent::PaletteChange) restyle();
}

// The glyph, title and chevron use the ink that onCard() derives for this card, while the disc and
// the shadow use the report's own colour, thinned to 0.12 and 0.18.
void ReportHubCard::restyle() {
    const QColor colour = QColor::fromRgba(_face.colour);
    const QColor ink = ReportUi::onCard(colour, this);
    // The two colours are filled in by one call and the number by a second, as the form of arg()
    // with several arguments takes only strings. Half of 52 gives a radius of 26, which rounds the
    // square label into a disc.
    _icon->setStyleSheet(QStringLiteral("color: %1; background-color: %2; border-radius: %3px;")
                             .arg(ReportUi::css(ink), ReportUi::css(colour, 0.12F))
                             .arg(hubDiscSize / 2));
    const QString inked =
        QStringLiteral("color: %1; background: transparent;").arg(ReportUi::css(ink));
    _title->setStyleSheet(inked);
    _chevron->setStyleSheet(inked);
    QColor shadow = colour;
    shadow.setAlphaF(0.18F);
    _shadow->setColor(shadow);
}
