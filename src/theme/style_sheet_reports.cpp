// The reports: the hub's reorder hint, the period sheet's panel and its grey cancel button, the
// search field, the filter dropdown, the order cards and the transaction tiles. The parts drawn in a report's own colour
// are styled by the report from that colour.

#include "theme/app_style_sheet.h"

void AppStyleSheet::reportScreens() {
    rule(role("QLabel", "reportsReorderHint"),
         QStringLiteral("color: %1; background-color: %2; padding: 8px 16px;")
             .arg(css(_theme.primary), translucent(_theme.primary, 0.08F)));
    rule(role("QFrame", "periodSheet"),
         QStringLiteral("background-color: %1; border-top-left-radius: 20px; "
                        "border-top-right-radius: 20px;")
             .arg(css(_theme.scaffoldBackground)));
    rule(role("QPushButton", "periodCancel"),
         QStringLiteral("color: %1; background: transparent; border: none; padding: 4px 8px;")
             .arg(css(_grey)));
    rule(role("QLineEdit", "reportSearch"),
         QStringLiteral("background-color: %1; border: none; border-radius: 18px; color: %2; "
                        "padding: 0 14px;")
             .arg(translucent(_theme.hint, 0.12F), css(_theme.onSurface)));
    rule(role("QFrame", "reportDropdown"),
         QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 14px;")
             .arg(css(_theme.popupMenuBackground), css(_theme.divider)));
    // The order report's indigo, moved as far as the card needs to show it.
    const QColor indigo = AppTheme::legibleOn(QColor(0x28, 0x35, 0x93), _theme.card);
    rule(role("QFrame", "orderReportCard"),
         QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 10px;")
             .arg(css(_theme.card), css(_theme.divider)));
    rule(role("QFrame", "orderReportCard") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("border: 2px solid %1;").arg(css(indigo)));
    // A picked tile draws its kind's colour over this edge itself.
    rule(role("QFrame", "reportTile"),
         QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 10px;")
             .arg(css(_theme.card), css(_theme.divider)));
    // A report's details sheet scrolls on the sheet's own colour; its head on a pale tint of the
    // accent.
    const QString sheetScroll = role("QScrollArea", "reportSheetScroll");
    rule(sheetScroll + QStringLiteral(", ") + sheetScroll +
             QStringLiteral(" > #qt_scrollarea_viewport, ") + sheetScroll +
             QStringLiteral(" > #qt_scrollarea_viewport > QWidget"),
         QStringLiteral("background: transparent;"));
    rule(role("QWidget", "reportSheetHeader"),
         QStringLiteral("background-color: %1;").arg(translucent(_theme.primary, 0.08F)));
}
