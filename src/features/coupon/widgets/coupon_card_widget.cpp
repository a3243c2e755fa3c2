#include "features/coupon/widgets/coupon_card_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/themed_label.h"
#include "common/widgets/toggle_switch.h"
#include "features/coupon/helpers/coupon_texts.h"
#include "features/coupon/widgets/coupon_picture_badge.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/messages.h"

namespace {

QString couponCardText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// Read once: a list of a hundred coupons draws the same picture a hundred times.
const QImage& couponCardBackground() {
    static const QImage picture =
        AppAssets::image(QStringLiteral("assets/image/coupon_bg_dark1.png"));
    return picture;
}

QString couponCardNumber(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QString();
}

}  // namespace

CouponCardWidget::CouponCardWidget(const CouponBodyModel& coupon, bool rightToLeft, QWidget* parent)
    : QWidget(parent),
      _background(couponCardBackground()),
      _rightToLeft(rightToLeft),
      _badge(couponCardBadge(coupon)) {
    setFixedHeight(cardHeight);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 10, 8, 10);
    row->setSpacing(16);
    // The picture's cut stands at 130 of its 600 across: the coupon's mark to its left, the
    // texts to its right, whatever the card's width.
    auto* left = new QWidget(this);
    auto* leftLayout = new QHBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new CouponPictureBadge(_badge, Qt::AlignCenter, 64, left), 0,
                          Qt::AlignCenter);
    row->addWidget(left, 130);
    row->addWidget(buildTexts(coupon), 470);
}

CouponCardWidget::~CouponCardWidget() = default;

QWidget* CouponCardWidget::buildTexts(const CouponBodyModel& coupon) {
    auto* texts = new QWidget(this);
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* first = new QHBoxLayout;
    first->setSpacing(4);
    _discount = themedLabel(couponDiscountText(coupon).joined(),
                            {"onHeaderText", 16, QFont::Bold, TextWrap::none}, texts,
                            QStringLiteral("couponDiscount"));
    first->addWidget(_discount, 1);
    _status = new ToggleSwitch(coupon.isActive(), texts);
    _status->setObjectName(QStringLiteral("couponStatus"));
    connect(_status, &ToggleSwitch::clicked, this, [this](bool on) {
        // The switch shows the stored status until the list read again says otherwise.
        _status->setChecked(!on);
        Q_EMIT statusToggled(on);
    });
    first->addWidget(_status, 0, Qt::AlignVCenter);
    _menu = glyphToolButton(MaterialIcons::moreVert, "onHeaderText", 22, texts,
                            QStringLiteral("couponMenu"));
    connect(_menu, &QToolButton::clicked, this, &CouponCardWidget::openMenu);
    first->addWidget(_menu, 0, Qt::AlignVCenter);
    column->addLayout(first);
    column->addWidget(themedLabel(
        couponCardText("code") + QStringLiteral(": ") + coupon.code.value_or(QString()),
        {"onHeaderText", 14, QFont::Medium, TextWrap::none}, texts, QStringLiteral("couponCode")));
    column->addWidget(themedLabel(
        couponCardText("total_users") + QStringLiteral(": ") + couponCardNumber(coupon.totalUses),
        {"onHeaderText", 12, QFont::Normal, TextWrap::none}, texts, QStringLiteral("couponUses")));
    column->addWidget(themedLabel(couponCardText("valid_until") + QStringLiteral(" ") +
                                      coupon.startDate.value_or(QString()) + QStringLiteral("  ") +
                                      couponCardText("to") + QStringLiteral(" ") +
                                      coupon.expireDate.value_or(QString()),
                                  {"onHeaderText", 12, QFont::Normal, TextWrap::none}, texts,
                                  QStringLiteral("couponValidity")));
    return texts;
}

QString CouponCardWidget::discountText() const {
    return _discount->text();
}

QString CouponCardWidget::badge() const {
    return _badge;
}

void CouponCardWidget::openMenu() {
    auto* menu = new QMenu(_menu);
    menu->setObjectName(QStringLiteral("couponCardMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* edit = menu->addAction(couponCardText("edit"));
    edit->setObjectName(QStringLiteral("couponEdit"));
    connect(edit, &QAction::triggered, this, &CouponCardWidget::editRequested);
    QAction* remove = menu->addAction(couponCardText("delete"));
    remove->setObjectName(QStringLiteral("couponDelete"));
    remove->setProperty("destructive", true);
    connect(remove, &QAction::triggered, this, &CouponCardWidget::deleteRequested);
    menu->popup(_menu->mapToGlobal(QPoint(0, _menu->height())));
}

void CouponCardWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (_background.isNull()) return;
    if (_rightToLeft) {
        painter.translate(width(), height());
        painter.rotate(180);
    }
    painter.drawImage(rect(), _background);
}

void CouponCardWidget::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}
