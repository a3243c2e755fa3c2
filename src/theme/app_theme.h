#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

// The values of one theme, built around the accent colour by buildLightTheme or buildDarkTheme
// (the ThemeController holds the one in force). The window applies palette() and styleSheet() to
// the whole application; screens and controls never read these colours themselves: they choose a
// role, and the style sheet gives each role its colours, so a change of theme or accent restyles
// every open screen.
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
    // The line around cards; none (transparent) where the card stands out by itself.
    QColor cardEdge = QColor(Qt::transparent);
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
    // Labels beside a control (the date basis' "Data:") and the text of its unselected segments.
    QColor secondaryText;
    // The same in both modes: the greys of unselected bottom-bar items and of outlines, and the
    // snackbars' own colours.
    QColor unselectedItem = QColor(0x9E, 0x9E, 0x9E);
    QColor outline = QColor(0xDD, 0xDD, 0xDD);
    QColor segmentOutline = QColor(0xBD, 0xBD, 0xBD);
    QColor sheetHandle = QColor(0xE0, 0xE0, 0xE0);
    // The text on the account screens' header, whose picture is dark in both modes.
    QColor onHeader = QColor(Qt::white);
    QColor errorSnackbar = QColor(0xF4, 0x43, 0x36);
    QColor successSnackbar = QColor(0x4C, 0xAF, 0x50);
    QColor onStatusSnackbar = QColor(Qt::white);
    QColor appSnackbar = QColor(0x9E, 0x9E, 0x9E, 51);
    QColor onAppSnackbar = QColor(Qt::black);
    // The message and buttons of a snackbar with actions or a close button.
    QColor onAppSnackbarExtended = QColor(Qt::white);
    double floatingActionButtonElevation = 5.5;
    int floatingActionButtonRadius = 500;
    QString fontFamily = QStringLiteral("Roboto");

    // The shadow of hub and settings rows, and the background of the profile figure cards, which
    // pick their colour by mode.
    QColor rowShadow() const;
    QColor figureCard() const;

    // The WCAG contrast ratio of two colours (1 to 21), their alpha left aside.
    static double contrast(const QColor& a, const QColor& b);
    // Black or white, whichever stands out more on `background`: the text on a colour the owner
    // picks (the accent) or on a status colour, which no fixed text colour suits in every case.
    static QColor textOn(const QColor& background);
    // `colour` darkened (on a light background) or lightened (on a dark one) just enough to be
    // read as text on `background` (4.5:1), so a status keeps its hue and stays legible.
    static QColor legibleOn(const QColor& colour, const QColor& background);
    // A translucent colour as it shows over an opaque one: the background a tinted chip's text
    // is read on.
    static QColor blended(const QColor& over, const QColor& under);

    QPalette palette() const;
    // One style sheet for the whole application; controls choose their look with the dynamic
    // property "themeRole", some roles with a second property:
    //   surfaces     "scaffold", "card", "dialog", "popupMenu", "bottomAppBar", "appBar" (the card
    //                colour, and the colour of its shadow as the property shadowColor), "textPanel"
    //                (a text browser on the card colour), "divider", "bottomSheet" (a frame with
    //                rounded top corners) and its "dragHandle" (the grip), "primarySurface" (the
    //                accent colour) with its "waitingIndicator" (the colour on it, as the property
    //                color)
    //   text         "bodyText", "primaryText", "secondaryText", "hint", "disabledText", "error",
    //                "successText", "brandIfood"
    //   icons        "accentIcon", "accentBadge" (a number on the accent colour), "flagFrame",
    //                "warningIcon" (orange), "photoVeil" and its "photoVeilIcon" (a photo to
    //                replace)
    //   buttons      "primaryButton" (filled), "successButton" (filled green), "textButton",
    //                "iconButton" (a glyph of the icon
    //                font), "segment" (with "selected"), "navSlot" (with "selected"),
    //                "fabButton", "outlinedButton", "filterChip" and "choiceButton" (both with
    //                "selected"), "navItemCard" (with "selected" and "heldByOtherSlot"),
    //                "bottomNavItem" and "restaurantNavButton" (both with "selected"), "sheetEntry"
    //                (a flat row of a bottom sheet)
    //   snackbars    "errorSnackbar", "successSnackbar", "appSnackbar" (their background, as the
    //                property themeBackground), "statusSnackbarText", "appSnackbarText",
    //                "appSnackbarExtendedText", "appSnackbarButton" (flat, its text colour the
    //                caller's, from its palette)
    // A widget whose role depends on a second property is polished again when that property
    // changes: the style sheet does not watch properties.
    QString styleSheet() const;
};

// The four base text styles: only the weight is theirs (400, 500, 700, 900); size and colour are
// set where they are used. Sizes are pixels, so the system's text-size setting changes nothing.
QFont robotoRegular(int pixelSize = 14);
QFont robotoMedium(int pixelSize = 14);
QFont robotoBold(int pixelSize = 14);
QFont robotoBlack(int pixelSize = 14);
