#include "theme/light_theme.h"

AppTheme buildLightTheme(const QColor& accent) {
    AppTheme t;
    t.dark = false;
    t.primary = accent;
    // Whichever of black and white reads better on the colour the owner chose.
    t.onPrimary = AppTheme::textOn(accent);
    t.onSecondary = Qt::black;
    // Texts in these colours stand on white cards and the grey page: dark enough for 4.5:1 on both.
    t.error = QColor(0xD3, 0x2F, 0x2F);
    t.onError = Qt::white;
    t.surface = Qt::white;
    t.onSurface = Qt::black;
    t.scaffoldBackground = QColor(0xDF, 0xE3, 0xEA);
    t.card = Qt::white;
    t.disabled = QColor(0x5F, 0x63, 0x68);
    t.hint = QColor(0x5F, 0x63, 0x68);
    t.secondaryHeader = QColor(0x00, 0x07, 0x43);
    t.shadow = QColor::fromRgbF(0, 0, 0, 0.03f);
    t.divider = QColor(0xA0, 0xA4, 0xA8);
    t.bottomAppBar = Qt::white;
    t.dialogSurfaceTint = Qt::white;
    t.popupMenuBackground = Qt::white;
    t.secondaryText = QColor(0x42, 0x42, 0x42);
    // On the white bottom bar and sheets the shared greys are too faint to read or find.
    t.unselectedItem = QColor(0x75, 0x75, 0x75);
    t.sheetHandle = QColor(0x8A, 0x8A, 0x8A);
    return t;
}
