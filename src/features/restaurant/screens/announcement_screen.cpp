/*
 * Lets the user edit a short announcement and its on/off state, and sends both together. The
 * constructor seeds the switch and the text field from its arguments; after that _on follows the
 * switch, while the text is read from the field when publish() runs. Sending goes through the
 * store controller, and refresh() swaps the button for a spinner according to the loading flag of
 * the catalogue controller.
 */
#include "features/restaurant/screens/announcement_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/toggle_switch.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

QString noticeText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

}  // namespace

// Only status 1 starts the switch as on; 0 and other numbers start it as off. publish() writes the
// same coding back.
AnnouncementScreen::AnnouncementScreen(int status, QString message, RestaurantScreenDeps deps,
                                       QWidget* parent)
    : QWidget(parent), _d(deps), _on(status == 1) {
    setObjectName(QStringLiteral("announcementScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _switch = new ToggleSwitch(_on);
    _switch->setObjectName(QStringLiteral("announcementSwitch"));
    // Flipping the switch changes just this local flag; no request leaves until publish() runs.
    connect(_switch, &ToggleSwitch::toggled, this, [this](bool on) { _on = on; });
    outer->addWidget(new CustomAppBarWidget(noticeText("announcement"), true, {}, _switch));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(12);
    auto* heading = new QHBoxLayout;
    auto* content = new QLabel(noticeText("announcement_content"), this);
    content->setProperty("themeRole", QStringLiteral("bodyText"));
    content->setFont(robotoMedium(15));
    heading->addWidget(content);
    _info = new QToolButton(this);
    _info->setObjectName(QStringLiteral("announcementInfo"));
    _info->setProperty("themeRole", QStringLiteral("iconButton"));
    _info->setText(MaterialIcons::infoOutline);
    _info->setFont(AppFonts::iconFont(18));
    _info->setCursor(Qt::PointingHandCursor);
    connect(_info, &QToolButton::clicked, this, &AnnouncementScreen::showInfo);
    heading->addWidget(_info);
    heading->addStretch(1);
    body->addLayout(heading);

    CustomTextFieldWidget::Options options;
    options.hintText = noticeText("type_announcement");
    options.maxLines = 5;
    _message = new CustomTextFieldWidget(std::move(options), this);
    _message->setObjectName(QStringLiteral("announcementMessage"));
    _message->setText(message);
    body->addWidget(_message);
    _publish = new CustomButtonWidget(
        noticeText("publish"), [this] { publish(); }, this);
    _publish->setObjectName(QStringLiteral("announcementPublish"));
    _spinner = new CircularProgressWidget(this);
    _spinner->setObjectName(QStringLiteral("announcementSpinner"));
    body->addWidget(_publish);
    body->addWidget(_spinner, 0, Qt::AlignCenter);
    body->addStretch(1);
    outer->addLayout(body, 1);

    // The follower gets refresh() as its callback for the catalogue controller. The direct call
    // after it sets the first state, and both need _publish and _spinner to exist already.
    new ControllerFollower(this, {_d.catalogue}, [this] { refresh(); });
    refresh();
}

AnnouncementScreen::~AnnouncementScreen() = default;

// Exactly one of the two widgets is shown at a time, so the button cannot be clicked again while
// the catalogue reports loading.
void AnnouncementScreen::refresh() {
    const bool busy = _d.catalogue->isLoading();
    _publish->setVisible(!busy);
    _spinner->setVisible(busy);
}

// Asks isHidden() and not isVisible(), because isVisible() is false for as long as the page itself
// has not been shown, even when the spinner is meant to appear.
bool AnnouncementScreen::showsSpinner() const {
    return !_spinner->isHidden();
}

// The tooltip opens on a click, without waiting for a hover. showText() takes global coordinates,
// so the button's lower left corner is mapped first: for a height of 24 that is the point (0, 24)
// inside the button.
void AnnouncementScreen::showInfo() {
    QToolTip::showText(_info->mapToGlobal(QPoint(0, _info->height())),
                       noticeText("this_feature_is_for_sharing_important_information_or_"
                                  "announcements_related_to_the_store"),
                       _info);
}

void AnnouncementScreen::publish() {
    // Not trimmed: the store may announce what it likes, blanks too; only nothing is refused,
    // also when the announcement is being switched off.
    const QString message = _message->text();
    if (message.isEmpty()) {
        showCustomSnackBar(noticeText("enter_announcement"), true);
        return;
    }
    // The request runs detached and this method returns at once, so nothing here waits for its
    // outcome; the page stays open with its values.
    runDetached(_d.store->updateAnnouncement(_on ? 1 : 0, message),
                QStringLiteral("publicar o aviso"));
}
