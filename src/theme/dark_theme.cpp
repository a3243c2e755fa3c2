#include "theme/dark_theme.h"

AppTheme buildDarkTheme(const QColor& accent) {
    AppTheme t;
    t.dark = true;
    t.primary = accent;
    // Whichever of black and white reads better on the colour the owner chose.
    t.onPrimary = AppTheme::textOn(accent);
    t.onSecondary = Qt::black;
    t.error = QColor(0xDD, 0x31, 0x35);
    t.onError = Qt::black;
    t.surface = QColor(0x12, 0x12, 0x12);
    t.onSurface = Qt::white;
    t.scaffoldBackground = QColor(0x12, 0x12, 0x12);
    t.card = Qt::black;
    // Black cards on the near-black page need an edge to be seen (3:1 against the page).
    t.cardEdge = QColor(0x6A, 0x6A, 0x6A);
    // Light enough for 4.5:1 on the page and on the black cards.
    t.disabled = QColor(0x85, 0x88, 0x8B);
    t.hint = QColor(0xBE, 0xBE, 0xBE);
    t.secondaryHeader = QColor(0x01, 0x0D, 0x75);
    t.shadow = QColor::fromRgbF(1, 1, 1, 0.03f);
    t.divider = QColor(0xA0, 0xA4, 0xA8);
    t.bottomAppBar = Qt::black;
    t.dialogSurfaceTint = QColor::fromRgbF(1, 1, 1, 0.10f);
    t.popupMenuBackground = QColor(0x29, 0x29, 0x2D);
    t.secondaryText = QColor(0xBD, 0xBD, 0xBD);
    return t;
}
