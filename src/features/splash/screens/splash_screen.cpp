/*
 * Builds a centred column of logo and name and hands the start-up flow to a SplashRouter. The
 * constructor only prepares the widgets and the router; the first show event starts it, so a
 * screen that is never shown starts nothing.
 */
#include "features/splash/screens/splash_screen.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "util/app_assets.h"
#include "util/messages.h"

SplashScreen::SplashScreen(SplashController& controller, Connectivity* connectivity,
                           std::optional<NotificationBodyModel> body, SplashRouterOptions options,
                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("splashScreen"));

    _logo = new QLabel(this);
    _logo->setObjectName(QStringLiteral("splashLogo"));
    _logo->setAlignment(Qt::AlignCenter);
    const QPixmap logo =
        QPixmap::fromImage(AppAssets::image(QStringLiteral("assets/image/logo_completa.png")));
    // A missing image leaves the label blank, but it still takes up logoWidth.
    if (!logo.isNull()) {
        _logo->setPixmap(logo.scaledToWidth(logoWidth, Qt::SmoothTransformation));
    }
    _logo->setFixedWidth(logoWidth);

    _name = new QLabel(Messages::text(QStringLiteral("suffix_name")), this);
    _name->setObjectName(QStringLiteral("splashName"));
    _name->setAlignment(Qt::AlignCenter);
    _name->setFont(robotoMedium());

    auto* layout = new QVBoxLayout(this);
    // This stretch and the equal one at the end keep the column in the vertical middle.
    layout->addStretch(1);
    layout->addWidget(_logo, 0, Qt::AlignHCenter);
    layout->addSpacing(nameSpacing);
    layout->addWidget(_name, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    _router = new SplashRouter(controller, std::move(body), connectivity, options, this);
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again, and the router must start only once.
    if (_started) return;
    _started = true;
    _router->start();
}
