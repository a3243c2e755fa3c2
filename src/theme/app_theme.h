#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

// The values of one theme that screens and controls rely on, built around the accent colour by
// buildLightTheme or buildDarkTheme. The window applies palette() and styleSheet() to the whole
// application; screens read the colours they pick by role.
struct AppTheme final {
    bool dark = false;

    QColor primary;  // also the colour scheme's primary and secondary: the accent colour
    QColor onPrimary;
    QColor onSecondary;
    QColor error;
    QColor onError;
    QColor surface;    // and background
    QColor onSurface;  // and on background
    QColor scaffoldBackground;
    QColor card;
    QColor disabled;
    QColor hint;
    QColor secondaryHeader;
    QColor shadow;
    QColor divider;
    double dividerThickness = 0.2;
    QColor bottomAppBar;
    int bottomAppBarHeight = 60;
    int bottomAppBarPadding = 5;
    QColor dialogSurfaceTint;
    QColor popupMenuBackground;
    double floatingActionButtonElevation = 5.5;
    int floatingActionButtonRadius = 500;
    QString fontFamily = QStringLiteral("Roboto");

    // The shadow of hub and settings rows, and the background of the profile figure cards, which
    // pick their colour by mode.
    QColor rowShadow() const;
    QColor figureCard() const;

    QPalette palette() const;
    // One style sheet for the whole application; controls choose their look with the dynamic
    // property "themeRole" ("scaffold", "card", "divider", "textButton", "hint", "disabledText",
    // "error", "bottomAppBar", "dialog", "popupMenu").
    QString styleSheet() const;
};

// The four base text styles: only the weight is theirs (400, 500, 700, 900); size and colour are
// set where they are used. Sizes are pixels, so the system's text-size setting changes nothing.
QFont robotoRegular(int pixelSize = 14);
QFont robotoMedium(int pixelSize = 14);
QFont robotoBold(int pixelSize = 14);
QFont robotoBlack(int pixelSize = 14);
