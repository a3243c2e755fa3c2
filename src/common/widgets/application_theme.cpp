#include "common/widgets/application_theme.h"

#include <QApplication>

#include "theme/app_theme.h"

void applyApplicationTheme(const AppTheme& theme) {
    // The palette first: the style sheet's polish then starts from the new colours.
    QApplication::setPalette(theme.palette());
    qApp->setStyleSheet(theme.styleSheet());
    QApplication::setFont(robotoRegular(14));
}
