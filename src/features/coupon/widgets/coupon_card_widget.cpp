/*
 * Turns a coupon into four strings and a badge text at construction, keeps no coupon afterwards,
 * and paints those strings over the pictures at each repaint. resizeEvent places the two controls
 * from the right edge inwards, and paintEvent reads the switch's position to learn where the first
 * line must end. The signals carry no coupon id, so the receiver has to know which coupon the card
 * stands for.
 */
#include "features/coupon/widgets/coupon_card_widget.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/toggle_switch.h"
#include "features/coupon/helpers/coupon_texts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/messages.h"

namespace {

// The picture's cut stands at 130 of its 600 across: the coupon's mark to its left, the texts to
// its right, whatever the card's width.
constexpr double couponCutShare = 130.0 / 600.0;
constexpr int couponMarkSide = 64;

// Read once while shown: a list of a hundred coupons draws the same pictures a hundred times.
QImage couponCardBackground() {
    return AppAssets::sharedImage(QStringLiteral("assets/image/coupon_bg_dark1.png"));
}

QImage couponCardMark() {
    return AppAssets::sharedImage(QStringLiteral("assets/image/cupon.png"));
}

QString couponCardText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// An absent count leaves the text after the colon empty, which keeps it apart from a real 0.
QString couponCardNumber(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QString();
}

}  // namespace

// The direction and the texts are taken once, so a change of language or of the coupon needs a new
// card.
CouponCardWidget::CouponCardWidget(const CouponBodyModel& coupon, bool rightToLeft, QWidget* parent)
    : QWidget(parent),
      _background(couponCardBackground()),
      _rightToLeft(rightToLeft),
      _badge(couponCardBadge(coupon)) {
    setFixedHeight(cardHeight);
    setCursor(Qt::PointingHandCursor);
    // The order is a contract: paintEvent pairs each string with a font and a position by index,
    // and discountText returns the first.
    _lines = {
        couponDiscountText(coupon).joined(),
        couponCardText("code") + QStringLiteral(": ") + coupon.code.value_or(QString()),
        couponCardText("total_users") + QStringLiteral(": ") + couponCardNumber(coupon.totalUses),
        couponCardText("valid_until") + QStringLiteral(" ") + coupon.startDate.value_or(QString()) +
            QStringLiteral("  ") + couponCardText("to") + QStringLiteral(" ") +
            coupon.expireDate.value_or(QString())};
    _status = new ToggleSwitch(coupon.isActive(), this);
    _status->setObjectName(QStringLiteral("couponStatus"));
    connect(_status, &ToggleSwitch::clicked, this, [this](bool on) {
        // The switch shows the stored status until the list read again says otherwise.
        _status->setChecked(!on);
        Q_EMIT statusToggled(on);
    });
    _menu = glyphToolButton(MaterialIcons::moreVert, "onHeaderText", 22, this,
                            QStringLiteral("couponMenu"));
    connect(_menu, &QToolButton::clicked, this, &CouponCardWidget::openMenu);
}

CouponCardWidget::~CouponCardWidget() = default;

// The cut scales with the card and is truncated, then 16 pixels of gap follow: a card 400 wide has
// its cut at 86 and its texts at 102.
int CouponCardWidget::textLeft() const {
    return int(width() * couponCutShare) + 16;
}

void CouponCardWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize menu = _menu->sizeHint();
    // The menu goes first because the switch is placed from its position. On a card 400 wide, a
    // menu button 32 wide lands at 360 and a switch 40 wide at 316, centred on the button's
    // height.
    _menu->setGeometry(width() - menu.width() - 8, 10, menu.width(), menu.height());
    const QSize toggle = _status->sizeHint();
    _status->setGeometry(_menu->x() - toggle.width() - 4,
                         _menu->y() + (menu.height() - toggle.height()) / 2, toggle.width(),
                         toggle.height());
}

void CouponCardWidget::openMenu() {
    // A new menu is made for each click and deletes itself on closing. It has to live on the heap
    // because popup returns at once, while the menu is still open.
    auto* menu = new QMenu(_menu);
    menu->setObjectName(QStringLiteral("couponCardMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* edit = menu->addAction(couponCardText("edit"));
    edit->setObjectName(QStringLiteral("couponEdit"));
    connect(edit, &QAction::triggered, this, &CouponCardWidget::editRequested);
    QAction* remove = menu->addAction(couponCardText("delete"));
    remove->setObjectName(QStringLiteral("couponDelete"));
    connect(remove, &QAction::triggered, this, &CouponCardWidget::deleteRequested);
    menu->popup(_menu->mapToGlobal(QPoint(0, _menu->height())));
}

void CouponCardWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!_background.isNull()) {
        painter.save();
        // Moving the origin to the lower right corner and turning by half a circle lays the
        // picture back onto the same rectangle. The restore below ends the turn before the mark
        // and the texts, which would otherwise stand upside down.
        if (_rightToLeft) {
            painter.translate(width(), height());
            painter.rotate(180);
        }
        painter.drawImage(rect(), _background);
        painter.restore();
    }
    const int cut = int(width() * couponCutShare);
    // Centres the mark in the part left of the cut: with a width of 400 and a cut at 86, its left
    // edge is at 11 and its top at 28.
    const QRect mark((cut - couponMarkSide) / 2, (height() - couponMarkSide) / 2, couponMarkSide,
                     couponMarkSide);
    if (const QImage picture = couponCardMark(); !picture.isNull())
        painter.drawImage(mark, picture);
    painter.setPen(QColor(0x5D, 0x40, 0x00));
    painter.setFont(robotoBold(couponMarkSide / 3));
    // Drawn in the same square as the picture, and also when the picture is missing.
    painter.drawText(mark, Qt::AlignCenter, _badge);

    painter.setPen(Qt::white);
    const int left = textLeft();
    // Keeps the discount 8 pixels clear of the switch. With the switch at 316 and the texts
    // starting at 102, the first line has 206 pixels.
    const int right = _status->x() - 8;
    struct Line {
        QFont font;
        int top;
        int width;
    };
    // Only the first line stops at the switch; the other three run below it to 12 pixels from the
    // right edge, 286 pixels on a card 400 wide.
    const Line lines[] = {{robotoBold(16), 10, right - left},
                          {robotoMedium(14), 40, width() - left - 12},
                          {robotoRegular(12), 66, width() - left - 12},
                          {robotoRegular(12), 88, width() - left - 12}};
    // The bound of 4 is the size of the table above; a fifth string in _lines would need a row
    // there to be drawn.
    for (int i = 0; i < _lines.size() && i < 4; ++i) {
        painter.setFont(lines[i].font);
        const QFontMetrics metrics(lines[i].font);
        const QString text = metrics.elidedText(_lines[i], Qt::ElideRight, lines[i].width);
        painter.drawText(QRect(left, lines[i].top, lines[i].width, metrics.height() + 4),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

void CouponCardWidget::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Qt keeps sending mouse events to the pressed widget after the pointer leaves it, so the
    // position is checked: a press dragged off the card is no tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}
