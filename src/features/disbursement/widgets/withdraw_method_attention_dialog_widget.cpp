/*
 * Places a warning panel at the bottom of an otherwise empty widget that asks for all the room it
 * can get. There are two ways out: the close button only closes the view, while the link goes
 * through pressLink(), which may also open the withdraw method route. The link is a plain label,
 * so an event filter on it supplies the click. The flag given at construction decides whether the
 * link navigates.
 */
#include "features/disbursement/widgets/withdraw_method_attention_dialog_widget.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/asset_picture.h"
#include "common/widgets/themed_label.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

const QString attentionIconAsset = QStringLiteral("assets/image/attention_warning_icon.png");
// Larger than any real window in both directions, so the dialog is held only by the limits around
// it.
constexpr int attentionRoomyExtent = 100'000;

}  // namespace

WithdrawMethodAttentionDialogWidget::WithdrawMethodAttentionDialogWidget(bool isFromDashboard,
                                                                         QWidget* parent)
    : QWidget(parent), _isFromDashboard(isFromDashboard) {
    setObjectName(QStringLiteral("withdrawMethodAttentionDialog"));
    setProperty("edgeMargin", 12);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The stretch takes all the spare height, which pushes the panel to the bottom and leaves it
    // only as tall as its content.
    outer->addStretch(1);

    // Only the panel gets a role and a styled background; the dialog around it sets neither, so
    // the area above is not covered by one.
    _panel = new QFrame(this);
    _panel->setObjectName(QStringLiteral("attentionPanel"));
    _panel->setProperty("themeRole", QStringLiteral("attentionDialog"));
    _panel->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(_panel);
    column->setContentsMargins(16, 8, 8, 16);
    column->setSpacing(8);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    QLabel* icon = assetPicture(attentionIconAsset, MaterialIcons::warning, "error", 20, _panel);
    icon->setObjectName(QStringLiteral("attentionIcon"));
    heading->addWidget(icon);
    heading->addWidget(themedLabel(Messages::text(QStringLiteral("attention_please")),
                                   {"bodyText", 15, QFont::Bold}, _panel,
                                   QStringLiteral("attentionTitle")));
    // Takes the spare width between the title and the close button, keeping the button at the
    // right edge.
    heading->addStretch(1);
    _close = new QToolButton(_panel);
    _close->setObjectName(QStringLiteral("attentionClose"));
    _close->setProperty("themeRole", QStringLiteral("iconButton"));
    _close->setText(MaterialIcons::close);
    _close->setFont(AppFonts::iconFont(18));
    _close->setCursor(Qt::PointingHandCursor);
    connect(_close, &QToolButton::clicked, this, [this] { Navigation::closeView(this); });
    heading->addWidget(_close, 0, Qt::AlignTop);
    column->addLayout(heading);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 8, 0);
    body->setSpacing(0);
    // The message has the stretch and wraps, so the link beside it keeps its full width. The two
    // trailing spaces separate them, as the layout's spacing is 0.
    body->addWidget(
        themedLabel(Messages::text(QStringLiteral("withdraw_methods_attention_message")) +
                        QStringLiteral("  "),
                    {"bodyText", 13, QFont::Normal, TextWrap::words}, _panel,
                    QStringLiteral("attentionMessage")),
        1);
    _link =
        themedLabel(Messages::text(QStringLiteral("set_default_withdraw_method")),
                    {"walletLink", 13, QFont::Medium}, _panel, QStringLiteral("setDefaultLink"));
    _link->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal for plain text, so the dialog watches the label's events and
    // handles the release in eventFilter().
    _link->installEventFilter(this);
    body->addWidget(_link, 0, Qt::AlignBottom);
    column->addLayout(body);
    outer->addWidget(_panel);
}

WithdrawMethodAttentionDialogWidget::~WithdrawMethodAttentionDialogWidget() = default;

QSize WithdrawMethodAttentionDialogWidget::sizeHint() const {
    return {attentionRoomyExtent, attentionRoomyExtent};
}

// The view is closed before the route is opened, so the new page does not open while the dialog is
// still in front. With the flag false the link does the same as the close button.
void WithdrawMethodAttentionDialogWidget::pressLink() {
    // The dialog may be gone once closed: its flag is read first.
    const bool fromDashboard = _isFromDashboard;
    Navigation::closeView(this);
    // Uses only the local copy and static calls, so nothing here depends on the dialog still
    // existing.
    if (fromDashboard) Navigation::toNamed(RouteHelper::getWithdrawMethodRoute(true));
}

bool WithdrawMethodAttentionDialogWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _link && event->type() == QEvent::MouseButtonRelease) {
        // Only the left button follows the link, but the release of another button is swallowed
        // too. After pressLink() no member may be touched, since the dialog may have been closed
        // and destroyed; returning true at once keeps to that.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) pressLink();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
