#include "platform/external_browser.h"

#include <QDesktopServices>

bool DesktopExternalBrowser::openUrl(const QUrl& url) {
    // Only web and mail addresses leave the program: a server text must not start local programs.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https" && scheme != u"mailto")) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}
