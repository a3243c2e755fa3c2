// The notification feed and the chat: the bell's dot, and the parts of the chat screens that are
// not painted by their own widgets.

#include "theme/app_style_sheet.h"

void AppStyleSheet::messagesScreens() {
    // The same red in both modes: it stands on the accent colour of the board's bar.
    rule(role("QLabel", "notificationDot"),
         QStringLiteral("background-color: %1; border-radius: 4px;").arg(css(_red)));
    rule(role("QWidget", "searchBox"),
         QStringLiteral("background-color: %1; border: none; border-radius: 5px;")
             .arg(css(_theme.card)));
    // Half of the box's 44 pixels: fully rounded ends.
    rule(role("QWidget", "searchBoxFramed"),
         QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 22px;")
             .arg(css(_theme.card), css(_theme.disabled)));
    rule(role("QLineEdit", "bareField"),
         QStringLiteral("background: transparent; border: none; color: %1;")
             .arg(css(_theme.onSurface)));
    // A circle of the badge's 20 pixels.
    rule(role("QLabel", "chatUnreadBadge"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 10px; padding: 0 5px;")
             .arg(css(_theme.onPrimary), css(_theme.primary)));
    rule(role("QLabel", "chatBubbleOther"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 10px;")
             .arg(css(_theme.onSurface), translucent(_theme.hint, 0.18F)));
    rule(role("QLabel", "chatBubbleOwn"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 10px;")
             .arg(css(_theme.onSurface), translucent(_theme.primary, 0.18F)));
}
