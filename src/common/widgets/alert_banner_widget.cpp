/*
 * Lays out an alarm card in the corner of a transparent overlay. The constructor builds the card's
 * contents once from the given texts; its position depends on the overlay's size, so resizeEvent
 * leaves that to placeCard. That step sizes the card, anchors it by the stored corner and margin,
 * and masks the overlay down to the card's surroundings. Pressing the button calls onOk and
 * nothing more, so hiding the banner is up to the owner.
 */
#include "common/widgets/alert_banner_widget.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegion>
#include <QVBoxLayout>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "util/messages.h"

namespace {

constexpr int iconSize = 26;
constexpr int buttonHeight = 44;
// Room around the card for its shadow.
constexpr int shadowRoom = 12;

}  // namespace

AlertBannerWidget::AlertBannerWidget(const Content& content, std::function<void()> onOk,
                                     QWidget* parent)
    : QWidget(parent), _content(content), _onOk(std::move(onOk)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);

    _card = new QFrame(this);
    _card->setObjectName(QStringLiteral("alertBannerCard"));
    _card->setProperty("themeRole", QStringLiteral("card"));
    _card->setAttribute(Qt::WA_StyledBackground);
    _card->setFixedWidth(cardWidth);
    auto* shadow = new QGraphicsDropShadowEffect(_card);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 80));
    _card->setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(_card);
    column->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    column->setSpacing(0);

    auto* header = new QHBoxLayout();
    header->setSpacing(10);
    auto* icon = new QLabel(content.icon, _card);
    icon->setObjectName(QStringLiteral("alertBannerIcon"));
    icon->setFont(AppFonts::iconFont(iconSize));
    icon->setFixedSize(iconSize, iconSize);
    icon->setAlignment(Qt::AlignCenter);
    // An empty colour means the palette's; a given one is fixed by a style sheet and does not
    // follow theme changes.
    if (content.iconColor.isEmpty()) {
        // The theme's primary colour, so an accent change reaches the banner too.
        icon->setForegroundRole(QPalette::Highlight);
    } else {
        icon->setStyleSheet(QStringLiteral("color: %1;").arg(content.iconColor));
    }
    header->addWidget(icon);
    auto* title = new QLabel(content.title, _card);
    title->setObjectName(QStringLiteral("alertBannerTitle"));
    title->setFont(robotoMedium(16));
    // Plain text keeps markup in the title from being interpreted; the line below is treated
    // alike.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    header->addWidget(title, 1);
    column->addLayout(header);

    column->addSpacing(10);
    auto* line = new QLabel(content.line, _card);
    line->setObjectName(QStringLiteral("alertBannerLine"));
    line->setProperty("themeRole", QStringLiteral("disabledText"));
    line->setFont(robotoRegular(12));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    column->addWidget(line);

    column->addSpacing(20);
    auto* ok = new QPushButton(Messages::text(QStringLiteral("ok")), _card);
    ok->setObjectName(QStringLiteral("alertBannerOk"));
    ok->setProperty("themeRole", QStringLiteral("primaryButton"));
    ok->setFont(robotoMedium(14));
    ok->setFixedHeight(buttonHeight);
    ok->setCursor(Qt::PointingHandCursor);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The callback may be empty, and calling an empty std::function would throw.
        if (_onOk) _onOk();
    });
    column->addWidget(ok);
    _card->adjustSize();
}

AlertBannerWidget::~AlertBannerWidget() = default;

void AlertBannerWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCard();
}

void AlertBannerWidget::placeCard() {
    // Wrapped lines take the height they need at the card's width, no more.
    const int fitted = _card->heightForWidth(cardWidth);
    // heightForWidth gives -1 when the layout has no height that depends on width, so the size
    // hint serves as fallback.
    const QSize size(cardWidth, fitted > 0 ? fitted : _card->sizeHint().height());
    // The card is outside any layout, so its place is computed by hand. In a 1000 × 700 overlay, a
    // card 180 high at the bottom right with margin 24 gets x = 1000 - 24 - 320 = 656 and y = 700
    // - 24 - 180 = 496.
    const int x = width() - rightMargin - size.width();
    const int y = _content.corner == Corner::bottomRight
                      ? height() - _content.verticalMargin - size.height()
                      : _content.verticalMargin;
    _card->setGeometry(x, y, size.width(), size.height());
    // A mask clips painting as well as input, so it must reach past the card or the shadow would
    // be cut off: blur 10 plus offset 2 extends 12 pixels below. It has to be set again whenever
    // the card moves.
    setMask(QRegion(_card->geometry().adjusted(-shadowRoom, -shadowRoom, shadowRoom, shadowRoom)));
}
