/*
 * Offers the program update in two places: a line in the notification feed and the dialog that a
 * tap on it opens. Version, download address and change log are read from the splash controller's
 * configuration, while the progress of the update comes from the update controller. Both widgets
 * register a callback with a ControllerFollower and also run it once at the end of their
 * constructor, so they start with content. The dialog replaces its whole control area on every
 * run, choosing between a progress bar, an installing note and the update button.
 */
#include "features/notification/widgets/update_offer_widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/dialog_frame.h"
#include "features/notification/widgets/notification_card_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/update/controllers/auto_update_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"
#include "util/money_rounding.h"

namespace {

// Like the two helpers below, answers with an empty text when there is no controller, no
// configuration yet or no value in it, so callers need no null checks of their own.
QString latestVersion(const SplashController* splash) {
    if (!splash || !splash->configModel()) return {};
    return splash->configModel()->appLatestVersionWindowsRestaurant.value_or(QString());
}

QString downloadAddress(const SplashController* splash) {
    if (!splash || !splash->configModel()) return {};
    return splash->configModel()->appUrlWindowsRestaurant.value_or(QString());
}

QString changelogOf(const SplashController* splash) {
    if (!splash || !splash->configModel()) return {};
    return splash->configModel()->appLatestVersionChangelogWindowsRestaurant.value_or(QString());
}

QLabel* offerText(const QString& text, const char* name, const char* role, const QFont& font,
                  QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("themeRole", QLatin1String(role));
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The update icon in a disc tinted with the accent colour.
class UpdateIconDisc final : public QWidget {
public:
    explicit UpdateIconDisc(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("updateItemIcon"));
        setFixedSize(40, 40);
    }

protected:
    // Uses the same painter as the feed's cards, so this icon matches theirs.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintTintedGlyph(p, rect(), palette(), MaterialIcons::systemUpdate);
    }
};

}  // namespace

namespace UpdateOffer {

QString titleOf(const SplashController* splash) {
    return titlePrefix + latestVersion(splash);
}

}  // namespace UpdateOffer

UpdateListItemWidget::UpdateListItemWidget(SplashController* splash, AutoUpdateController* updates,
                                           QWidget* parent)
    : QWidget(parent), _splash(splash) {
    setObjectName(QStringLiteral("updateListItem"));
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    row->addWidget(new UpdateIconDisc(this));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    _title = offerText(QString(), "updateItemTitle", "bodyText", robotoMedium(14), this);
    texts->addWidget(_title);
    texts->addWidget(offerText(Messages::text(UpdateOffer::subtitleKey), "updateItemSubtitle",
                               "hint", robotoRegular(12), this));
    row->addLayout(texts, 1);
    column->addLayout(row);
    auto* line = new QFrame(this);
    line->setProperty("themeRole", QStringLiteral("divider"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    column->addWidget(line);
    // The lambda captures the two controllers and not the item, and the dialog runs as a detached
    // task, so an open dialog does not depend on this item.
    connect(this, &UpdateListItemWidget::tapped, this, [splash, updates] {
        runDetached(UpdateDetailsDialog::open(splash, updates),
                    QStringLiteral("novidades da atualização"));
    });
    new ControllerFollower(this, {splash}, [this] { refresh(); });
    // The title label was created empty; this first call fills it and decides whether the item
    // shows at all.
    refresh();
}

UpdateListItemWidget::~UpdateListItemWidget() = default;

void UpdateListItemWidget::refresh() {
    _title->setText(UpdateOffer::titleOf(_splash));
    // A missing splash controller hides the item, as does having no update available.
    setVisible(_splash && _splash->updateAvailable());
}

void UpdateListItemWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget where the button went down, even if the pointer has left
    // it since. The position check lets the user cancel a tap by dragging off the item.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

UpdateDetailsDialog::UpdateDetailsDialog(SplashController* splash, AutoUpdateController* updates,
                                         QWidget* parent)
    : QWidget(parent), _splash(splash), _updates(updates) {
    setObjectName(QStringLiteral("updateDetailsDialog"));
    setProperty("themeRole", QStringLiteral("dialog"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* column = new QVBoxLayout(this);
    // The close button keeps 8 to the right edge; the inner layout adds 12, so the content has 20
    // on both sides.
    column->setContentsMargins(20, 8, 8, 20);
    column->setSpacing(12);
    column->addWidget(DialogFrame::closeButton(this, "updateDetailsClose"), 0, Qt::AlignRight);
    auto* inner = new QVBoxLayout();
    inner->setContentsMargins(0, 0, 12, 0);
    inner->setSpacing(12);
    auto* icon = offerText(MaterialIcons::systemUpdate, "updateDetailsIcon", "primaryText",
                           AppFonts::iconFont(56), this);
    icon->setAlignment(Qt::AlignCenter);
    inner->addWidget(icon);
    _title = offerText(QString(), "updateDetailsTitle", "primaryText", robotoBold(18), this);
    _title->setAlignment(Qt::AlignCenter);
    inner->addWidget(_title);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("updateDetailsChangelogArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _changelog =
        offerText(QString(), "updateDetailsChangelog", "disabledText", robotoRegular(14), scroll);
    _changelog->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // From here the scroll area owns the label; _changelog stays valid as long as the area does.
    scroll->setWidget(_changelog);
    _changelogArea = scroll;
    inner->addWidget(scroll, 1);
    _controlsSlot = new QVBoxLayout();
    _controlsSlot->setContentsMargins(0, 0, 0, 0);
    inner->addLayout(_controlsSlot);
    column->addLayout(inner, 1);
    new ControllerFollower(this, {splash, updates}, [this] { rebuild(); });
    rebuild();
}

UpdateDetailsDialog::~UpdateDetailsDialog() = default;

QSize UpdateDetailsDialog::sizeHint() const {
    // The change log's own height is added to the layout's hint, then capped by the parent's
    // height. With a layout hint of 400, a change log of 500 and a parent 1000 high, 900 is cut to
    // 700 and the text scrolls. Without a parent there is no cap.
    int height = QWidget::sizeHint().height() + _changelog->sizeHint().height();
    if (const QWidget* host = parentWidget())
        height = qMin(height, int(host->height() * maxHeightShare));
    return {520, height};
}

// Texts are updated in place, but the controls are thrown away and built anew, so nothing kept in
// them survives a change of either controller. An empty change log hides its whole scroll area.
void UpdateDetailsDialog::rebuild() {
    _title->setText(UpdateOffer::titleOf(_splash));
    const QString changelog = changelogOf(_splash);
    _changelog->setText(changelog);
    _changelogArea->setVisible(!changelog.isEmpty());
    if (_controls) {
        // The old controls may hold the very button whose press led here, so they are not deleted
        // at once. Until the event loop deletes them they would still be seen beside the new ones,
        // hence hide().
        _controls->hide();
        _controls->deleteLater();
    }
    _controls = buildUpdateControls();
    _controlsSlot->addWidget(_controls);
}

// Downloading and installing return early without a button, so a second update cannot be started
// from here meanwhile. Any other status gets the button, and a failure adds its message below it,
// which leaves the user able to try again.
QWidget* UpdateDetailsDialog::buildUpdateControls() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("updateControls"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    // A missing controller counts as idle. The branches for downloading and error can therefore
    // use _updates without a check: they are reached only when it exists.
    const AutoUpdateStatus status = _updates ? _updates->status() : AutoUpdateStatus::idle;
    if (status == AutoUpdateStatus::downloading) {
        const double progress = _updates->progress();
        auto* bar = new QProgressBar(box);
        bar->setObjectName(QStringLiteral("updateProgressBar"));
        bar->setTextVisible(false);
        bar->setFixedHeight(6);
        // Without a known length the bar runs without a value.
        if (progress > 0) {
            // Progress is a fraction: 0.25 sets the bar to 250 of 1000 and the text below to 25%.
            bar->setRange(0, 1000);
            bar->setValue(int(progress * 1000));
        } else {
            // A range of 0 to 0 is Qt's busy indicator; the text then reads 0%.
            bar->setRange(0, 0);
        }
        column->addWidget(bar);
        auto* text = offerText(
            UpdateOffer::downloadingText + fixedDecimals(progress * 100, 0) + QLatin1Char('%'),
            "updateProgressText", "bodyText", robotoRegular(14), box);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        return box;
    }
    if (status == AutoUpdateStatus::installing) {
        auto* row = new QHBoxLayout();
        row->setSpacing(10);
        row->addStretch(1);
        auto* spinner = new CircularProgressWidget(box);
        spinner->setObjectName(QStringLiteral("updateInstallingSpinner"));
        spinner->setFixedSize(20, 20);
        row->addWidget(spinner);
        row->addWidget(offerText(UpdateOffer::installingText, "updateInstallingText", "bodyText",
                                 robotoRegular(14), box));
        row->addStretch(1);
        column->addLayout(row);
        return box;
    }
    const QString url = downloadAddress(_splash);
    std::function<void()> press;
    // Without an address or a controller press stays an empty function. Otherwise it holds copies
    // and the controller's pointer, not this dialog, so a running download does not refer to a
    // dialog that has closed.
    if (!url.isEmpty() && _updates) {
        AutoUpdateController* updates = _updates;
        const QString version = latestVersion(_splash);
        press = [updates, url, version] {
            runDetached(updates->downloadAndInstall(url, version), QStringLiteral("atualização"));
        };
    }
    auto* button = new CustomButtonWidget(UpdateOffer::updateNowText, press, box);
    button->setObjectName(QStringLiteral("updateNowButton"));
    column->addWidget(button);
    if (status == AutoUpdateStatus::error) {
        column->addWidget(
            offerText(UpdateOffer::failedPrefix + _updates->errorMessage().value_or(QString()),
                      "updateErrorText", "error", robotoRegular(13), box));
    }
    return box;
}

// The dialog is created without a parent, inside the factory, when the navigation calls for it.
QCoro::Task<> UpdateDetailsDialog::open(SplashController* splash, AutoUpdateController* updates) {
    ViewFactory factory = [splash, updates] { return new UpdateDetailsDialog(splash, updates); };
    co_await Navigation::showView(ViewKind::dialog, factory);
}
