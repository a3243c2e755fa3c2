// The reports: the hub's reorder hint, the period sheet's panel and its grey cancel button.
// The parts drawn in a report's own colour are styled by the sheet from that colour.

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
}
