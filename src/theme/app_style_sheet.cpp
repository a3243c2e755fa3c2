/*
 * Turns an AppTheme into the text of one Qt style sheet. build() makes a short-lived object, runs
 * the parts on it in a fixed order and returns the string they have filled through rule(). The
 * parts address widgets with role() and write their colours with css() or translucent().
 */
#include "theme/app_style_sheet.h"

// The theme is kept by reference and must outlive the object. _edgeLine is complete as a border
// value, "none" included.
AppStyleSheet::AppStyleSheet(const AppTheme& theme)
    : _theme(theme),
      _edgeLine(theme.cardEdge.alpha() == 0
                    ? QStringLiteral("none")
                    : QStringLiteral("1px solid %1").arg(css(theme.cardEdge))) {}

QString AppStyleSheet::build(const AppTheme& theme) {
    AppStyleSheet sheet(theme);
    sheet.pagesAndCards();
    sheet.barsAndSheets();
    sheet.checkBoxesAndPanels();
    sheet.text();
    sheet.icons();
    sheet.buttons();
    sheet.bottomBar();
    sheet.snackbars();
    sheet.paintedControls();
    sheet.fields();
    sheet.chipsAndRows();
    sheet.accountScreens();
    sheet.dialogsAndToggles();
    sheet.cardsAndCatalogue();
    sheet.passwordAndDevices();
    sheet.orderDetails();
    sheet.fiscalForms();
    sheet.caixaScreens();
    sheet.stockScreens();
    sheet.reportScreens();
    sheet.messagesScreens();
    sheet.walletScreens();
    return sheet._sheet;
}

void AppStyleSheet::rule(const QString& selector, const QString& declarations) {
    _sheet += selector + QStringLiteral(" { ") + declarations + QStringLiteral(" }\n");
}

// Nothing is escaped, so a name must not contain quotes.
QString AppStyleSheet::role(const char* type, const char* name) {
    return QStringLiteral("%1[themeRole=\"%2\"]").arg(QLatin1String(type), QLatin1String(name));
}

// Alpha is written from 0 to 255: the grey 9E9E9E at 51 becomes rgba(158, 158, 158, 51).
QString AppStyleSheet::css(const QColor& c) {
    if (c.alpha() == 255) return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

// Opacities multiply: 0.2 on an opaque colour gives alpha 51, on a half transparent one half of
// that.
QString AppStyleSheet::translucent(QColor c, float opacity) {
    c.setAlphaF(c.alphaF() * opacity);
    return css(c);
}
