/*
 * Builds the dialog's texts once from the coupon copied in, while the switch and the pencil look
 * up the record at the stored index of the controller's list at the moment they need it.
 * followList, handed to the ControllerFollower, sets the switch from that record again. What the
 * user asks for leaves as signals; nothing here changes the list, so a new status shows only once
 * the list holds it.
 */
#include "features/coupon/widgets/coupon_card_dialogue_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/themed_label.h"
#include "common/widgets/toggle_switch.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/helpers/coupon_texts.h"
#include "features/coupon/widgets/coupon_picture_badge.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/messages.h"

namespace {

// The static is read on the first call and kept for the life of the process. Each dialog's
// _background copy shares its pixels, because QImage copies on write.
const QImage& couponDialogBackground() {
    static const QImage picture =
        AppAssets::image(QStringLiteral("assets/image/coupon_details.png"));
    return picture;
}

QString couponDialogText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// An absent figure gives an empty text rather than 0, so a coupon without a limit shows nothing
// after the colon instead of a limit of 0.
QString couponDialogNumber(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QString();
}

QPushButton* couponDialogButton(const QString& glyph, const char* role, const QString& name,
                                QWidget* parent) {
    auto* button = new QPushButton(glyph, parent);
    button->setObjectName(name);
    button->setProperty("themeRole", QString::fromLatin1(role));
    button->setFont(AppFonts::iconFont(22));
    button->setFixedSize(56, 40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

// The coupon is the dialog's own copy, but the controller is held by reference and must outlive
// the dialog.
CouponCardDialogueWidget::CouponCardDialogueWidget(CouponBodyModel coupon, int index,
                                                   CouponController& controller, QWidget* parent)
    : QWidget(parent),
      _coupon(std::move(coupon)),
      _index(index),
      _controller(controller),
      _background(couponDialogBackground()) {
    setObjectName(QStringLiteral("couponCardDialogue"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(6);
    column->addWidget(buildTop());
    // These texts are fixed here: a reload moves the switch but does not rewrite them. Absent
    // dates leave the part after the colon empty. The coupon type goes through Messages::text as a
    // key, while dates and figures are shown as they come.
    const QStringList texts{QStringLiteral("-  ") + couponDialogText("start_date") +
                                QStringLiteral(" : ") + _coupon.startDate.value_or(QString()),
                            QStringLiteral("- ") + couponDialogText("expire_date") +
                                QStringLiteral(" : ") + _coupon.expireDate.value_or(QString()),
                            QStringLiteral("-  ") + couponDialogText("total_user") +
                                QStringLiteral(" : ") + couponDialogNumber(_coupon.totalUses),
                            QStringLiteral("- ") + couponDialogText("min_purchase") +
                                QStringLiteral(" : ") + couponDialogNumber(_coupon.minPurchase),
                            QStringLiteral("- ") + couponDialogText("limit") +
                                QStringLiteral(" : ") + couponDialogNumber(_coupon.limit),
                            QStringLiteral("- ") + couponDialogText("coupon_type") +
                                QStringLiteral(" : ") +
                                Messages::text(_coupon.couponType.value_or(QString()))};
    for (int i = 0; i < texts.size(); ++i) {
        QLabel* line = themedLabel(texts.at(i), {"bodyText", 14, QFont::Normal, TextWrap::words},
                                   this, QStringLiteral("couponLine_") + QString::number(i));
        _lines.append(line);
        column->addWidget(line);
    }
    // Takes up the spare height when sizeHint's floor of 300 is more than the content needs, so
    // the buttons stay at the bottom.
    column->addStretch(1);
    column->addWidget(buildButtons(), 0, Qt::AlignHCenter);
    // Comes after buildTop, which creates _status: followList uses that pointer without a check.
    new ControllerFollower(this, {&_controller}, [this] { followList(); });
}

CouponCardDialogueWidget::~CouponCardDialogueWidget() = default;

QWidget* CouponCardDialogueWidget::buildTop() {
    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 8);
    row->setSpacing(12);
    row->addWidget(
        new CouponPictureBadge(couponDialogBadge(_coupon), Qt::AlignLeft | Qt::AlignTop, 56, top));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(themedLabel(couponDiscountText(_coupon).joined(),
                                 {"bodyText", 18, QFont::Bold, TextWrap::words}, top,
                                 QStringLiteral("couponDialogDiscount")));
    texts->addWidget(themedLabel(_coupon.code.value_or(QString()),
                                 {"secondaryText", 14, QFont::Medium, TextWrap::none}, top,
                                 QStringLiteral("couponDialogCode")));
    row->addLayout(texts, 1);
    // The list's record wins over the copy for the first state; the copy serves when the list is
    // absent or has no such index.
    const std::optional<CouponBodyModel> record = listed();
    _status = new ToggleSwitch((record ? *record : _coupon).isActive(), top);
    _status->setObjectName(QStringLiteral("couponDialogStatus"));
    // The switch is put back at once, and followList moves it when the list changes. Tapped while
    // off, on is true: the switch returns to off, statusToggled goes out with true, and the switch
    // turns on when the list's record is active. Without a record or an id it still goes back, but
    // no signal is sent.
    connect(_status, &ToggleSwitch::clicked, this, [this](bool on) {
        const std::optional<CouponBodyModel> shown = listed();
        _status->setChecked(!on);
        if (shown && shown->id) Q_EMIT statusToggled(*shown->id, on);
    });
    row->addWidget(_status, 0, Qt::AlignTop);
    return top;
}

QWidget* CouponCardDialogueWidget::buildButtons() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 8, 0, 0);
    row->setSpacing(24);
    _edit = couponDialogButton(MaterialIcons::edit, "outlinedButton",
                               QStringLiteral("couponDialogEdit"), box);
    connect(_edit, &QPushButton::clicked, this, [this] {
        // Sends the list's present record, not the copy from construction. The reference points to
        // a local that ends with this handler, so a slot must copy what it keeps.
        if (const std::optional<CouponBodyModel> record = listed()) Q_EMIT editRequested(*record);
    });
    row->addWidget(_edit);
    _delete = couponDialogButton(MaterialIcons::bin, "outlinedErrorButton",
                                 QStringLiteral("couponDialogDelete"), box);
    connect(_delete, &QPushButton::clicked, this, [this] {
        // The id comes from the dialog's own copy, so this works while the list is absent; a
        // coupon without an id sends nothing.
        if (_coupon.id) Q_EMIT deleteRequested(*_coupon.id);
    });
    row->addWidget(_delete);
    return box;
}

// Returns a copy, so the result stays valid if the list is replaced afterwards. With three
// coupons, index 2 gives the last one and index 3 gives none, as does a list not loaded.
std::optional<CouponBodyModel> CouponCardDialogueWidget::listed() const {
    const std::optional<QList<CouponBodyModel>>& list = _controller.couponList();
    if (!list || _index < 0 || _index >= list->size()) return std::nullopt;
    return list->at(_index);
}

void CouponCardDialogueWidget::followList() {
    // With no record at the index, as when the list is absent, the switch keeps its last state.
    if (const std::optional<CouponBodyModel> record = listed())
        _status->setChecked(record->isActive());
}

QStringList CouponCardDialogueWidget::lines() const {
    QStringList out;
    // The cast holds because the constructor puts only labels into _lines; adding another kind of
    // widget there would break it.
    for (QWidget* line : _lines) out.append(static_cast<QLabel*>(line)->text());
    return out;
}

QSize CouponCardDialogueWidget::sizeHint() const {
    // The width is fixed and the height has a floor: a layout asking for 260 gets 300, one asking
    // for 340 gets 340.
    return QSize(dialogWidth, qMax(300, QWidget::sizeHint().height()));
}

void CouponCardDialogueWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Lightness runs from 0 to 255, so the theme counts as dark below the middle. The black ground
    // is filled before the opacity drops and before the null check, so it is solid and present
    // even without a picture. At 0.35 over black, a white pixel of 255 comes out near 89.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    if (dark) painter.fillRect(rect(), Qt::black);
    if (_background.isNull()) return;
    if (dark) painter.setOpacity(0.35);
    painter.drawImage(rect(), _background);
}
