/*
 * Builds one card of the reports hub: an icon tile, a wrapping title and, at the end, either a
 * chevron or a drag handle. The mode is fixed in the constructor. A normal card emits tapped with
 * its route when clicked, while a reordering card ignores clicks and leaves the dragging to
 * ReportCardColumn, which filters the handle's mouse events and calls setLifted as the drag starts
 * and ends.
 */
#include "features/reports/widgets/report_card_widget.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr qreal restingBlur = 10;
constexpr qreal liftedBlur = 22;

QLabel* cardGlyph(const QString& glyph, const char* objectName, int size, const char* role,
                  QWidget* parent) {
    auto* label = new QLabel(glyph, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setFont(AppFonts::iconFont(size));
    label->setProperty("themeRole", QLatin1String(role));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

ReportCardWidget::ReportCardWidget(ReportDef definition, bool reordering, QWidget* parent)
    : QWidget(parent), _definition(std::move(definition)), _reordering(reordering) {
    setObjectName(QStringLiteral("reportCard_") + _definition.key);
    setProperty("themeRole", QStringLiteral("hubItem"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    if (!_reordering) setCursor(Qt::PointingHandCursor);
    _shadow = new QGraphicsDropShadowEffect(this);
    _shadow->setBlurRadius(restingBlur);
    _shadow->setOffset(0, 2);
    // The widget takes ownership of the effect. _shadow stays as a plain pointer for setLifted and
    // the colour accessors, so setting another effect would leave it dangling.
    setGraphicsEffect(_shadow);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(14);
    QLabel* picture =
        cardGlyph(glyphFor(_definition.icon), "reportCardIcon", 26, "hubIconTile", this);
    picture->setFixedSize(48, 48);
    row->addWidget(picture);
    auto* title = new QLabel(_definition.title, this);
    title->setObjectName(QStringLiteral("reportCardTitle"));
    title->setFont(robotoMedium(15));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setWordWrap(true);
    row->addWidget(title, 1);
    if (_reordering) {
        QLabel* handle =
            cardGlyph(MaterialIcons::dragIndicator, "reportCardHandle", 24, "hint", this);
        handle->setFixedSize(36, 36);
        handle->setCursor(Qt::OpenHandCursor);
        _handle = handle;
        row->addWidget(handle);
    } else {
        row->addWidget(
            cardGlyph(MaterialIcons::chevronRight, "reportCardChevron", 22, "disabledText", this));
    }
    // Runs after all the labels are made. Clicks on the icon, title or chevron fall through to the
    // card, while the handle keeps its own mouse events, which the column needs to start a drag.
    for (QLabel* label : findChildren<QLabel*>())
        if (label != _handle) label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

ReportCardWidget::~ReportCardWidget() = default;

// A lifted card gets a wider blur and a shadow 8 pixels down instead of 2, so it seems to float
// above its neighbours. Nothing is moved here; the column does that.
void ReportCardWidget::setLifted(bool lifted) {
    _shadow->setBlurRadius(lifted ? liftedBlur : restingBlur);
    _shadow->setOffset(0, lifted ? 8 : 2);
}

QColor ReportCardWidget::shadowColor() const {
    return _shadow->color();
}

// Goes straight to the effect, which holds the only copy of the colour.
void ReportCardWidget::setShadowColor(const QColor& color) {
    _shadow->setColor(color);
}

QString ReportCardWidget::glyphFor(const QString& icon) {
    // Built once, on the first call, and shared by all cards. The keys are compared as whole
    // paths, so a definition's icon must match one exactly.
    static const QHash<QString, QString> glyphs{
        {QStringLiteral("assets/image/transaction_report.png"), MaterialIcons::pointOfSale},
        {QStringLiteral("assets/image/fiscal.png"), MaterialIcons::accountBalance},
        {QStringLiteral("assets/image/order_report.png"), MaterialIcons::receiptLong},
        {QStringLiteral("assets/image/expense_report.png"), MaterialIcons::payments},
        {QStringLiteral("assets/image/wallet.png"), MaterialIcons::accountBalanceWallet},
        {QStringLiteral("assets/image/food_report.png"), MaterialIcons::restaurantMenu},
        {QStringLiteral("assets/image/campaign_report.png"), MaterialIcons::campaign},
        {QStringLiteral("assets/image/documents.png"), MaterialIcons::description},
    };
    // An icon that is not in the table still gets a picture, the bar chart.
    return glyphs.value(icon, MaterialIcons::barChart);
}

void ReportCardWidget::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (_reordering || event->button() != Qt::LeftButton) return;
    // Both the rectangle and the position are in the card's own coordinates. Letting go outside
    // the card cancels the tap, so a press can be taken back by sliding off.
    if (rect().contains(event->position().toPoint())) Q_EMIT tapped(_definition.route);
}
