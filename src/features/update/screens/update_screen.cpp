/*
 * Builds a centred column of picture, title and text in one of two variants, chosen once by the
 * constructor's flag; the update variant adds a button. The picture's size follows the height of
 * the window, so it is fitted at construction and again on each show and resize. The button hands
 * the configured address to the external browser, and whatever stops that ends in one snackbar.
 */
#include "features/update/screens/update_screen.h"

#include <QLabel>
#include <QPixmap>
#include <QUrl>
#include <QVBoxLayout>

#include "common/widgets/custom_button_widget.h"
#include "helper/alerts/snackbar.h"
#include "interface/server_config.h"
#include "platform/external_browser.h"
#include "theme/app_theme.h"
#include "util/app_assets.h"
#include "util/messages.h"

UpdateScreen::UpdateScreen(bool isUpdate, ExternalBrowser* browser, QWidget* parent)
    : QWidget(parent), _isUpdate(isUpdate), _browser(browser) {
    setObjectName(QStringLiteral("updateScreen"));

    _image = new QLabel(this);
    _image->setObjectName(QStringLiteral("updateImage"));
    _image->setAlignment(Qt::AlignCenter);

    auto* title = new QLabel(Messages::text(isUpdate ? QStringLiteral("update")
                                                     : QStringLiteral("we_are_under_maintenance")),
                             this);
    title->setObjectName(QStringLiteral("updateTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setFont(robotoBold(20));
    title->setProperty("themeRole", QStringLiteral("primaryText"));

    auto* text = new QLabel(Messages::text(isUpdate ? QStringLiteral("your_app_is_deprecated")
                                                    : QStringLiteral("we_will_be_right_back")),
                            this);
    text->setObjectName(QStringLiteral("updateText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setFont(robotoRegular(14));
    text->setProperty("themeRole", QStringLiteral("disabledText"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addStretch(1);
    layout->addWidget(_image, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(title);
    layout->addSpacing(10);
    layout->addWidget(text);

    // Without the flag _button stays null and nothing on the screen leads to openDownloadPage.
    if (isUpdate) {
        _button = new CustomButtonWidget(
            Messages::text(QStringLiteral("update_now")), [this] { openDownloadPage(); }, this);
        _button->setObjectName(QStringLiteral("updateNowButton"));
        layout->addSpacing(40);
        layout->addWidget(_button);
    }
    // Pairs with the stretch at the top: the two share the spare height equally, which centres the
    // column.
    layout->addStretch(1);
    // Without a parent window() is still this widget itself, so this size is provisional until
    // showEvent.
    fitImage();
}

UpdateScreen::~UpdateScreen() = default;

void UpdateScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitImage();
}

void UpdateScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitImage();
}

void UpdateScreen::fitImage() {
    const int windowHeight = window() ? window()->height() : height();
    // A window 900 high gives a side of 360; the floor of 1 matters below a height of 3, where the
    // product is cut to 0.
    const int side = qMax(1, static_cast<int>(windowHeight * imageHeightShare));
    // Spares reloading and scaling the file when the size has not changed, and ends the round in
    // which setFixedSize leads to another resizeEvent. A picture that could not be loaded is tried
    // again at each call.
    if (_image->width() == side && _image->height() == side && !_image->pixmap().isNull()) return;
    _image->setFixedSize(side, side);
    const QPixmap picture(AppAssets::path(_isUpdate
                                              ? QStringLiteral("assets/image/update.png")
                                              : QStringLiteral("assets/image/maintenance.png")));
    if (!picture.isNull()) {
        _image->setPixmap(
            picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void UpdateScreen::openDownloadPage() {
    const ConfigModel* config = ServerConfig::current();
    const QString address =
        config ? config->appUrlWindowsRestaurant.value_or(QString()) : QString();
    const QUrl url(address, QUrl::StrictMode);
    // The tests run left to right, so the browser is reached only with a usable address and a
    // non-null pointer.
    if (address.isEmpty() || !url.isValid() || !_browser || !_browser->openUrl(url)) {
        showCustomSnackBar(Messages::text(QStringLiteral("can_not_launch")) + u' ' + address);
    }
}
