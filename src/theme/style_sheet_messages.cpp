// The notification feed and the chat: the bell's dot, and the parts of the chat screens that are
// not painted by their own widgets.

#include "theme/app_style_sheet.h"

void AppStyleSheet::messagesScreens() {
    // The same red in both modes: it stands on the accent colour of the board's bar.
    rule(role("QLabel", "notificationDot"),
         QStringLiteral("background-color: %1; border-radius: 4px;").arg(css(_red)));
}
