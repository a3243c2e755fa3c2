/*
 * Shows HTML under an app bar in a read-only text panel. The panel loads no outside resources and
 * follows no links itself: a click comes out as a signal and is passed to the external browser, if
 * there is one.
 */
#include "features/html/screens/html_viewer_screen.h"

#include <QLabel>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "platform/external_browser.h"
#include "theme/app_theme.h"
#include "util/messages.h"

namespace {

// Server text must not pull files of this PC into the page: only inline images are loaded.
class LegalTextBrowser final : public QTextBrowser {
public:
    explicit LegalTextBrowser(QWidget* parent) : QTextBrowser(parent) {}

    // The document asks here for what its HTML refers to, such as images. A data URL carries its
    // content in itself; a file, web or relative address gets an invalid variant, so nothing is
    // read for it.
    QVariant loadResource(int type, const QUrl& name) override {
        if (name.scheme() == u"data") return QTextBrowser::loadResource(type, name);
        return {};
    }
};

}  // namespace

HtmlViewerScreen::HtmlViewerScreen(bool isPrivacyPolicy, const QString& html,
                                   ExternalBrowser* browser, QWidget* parent)
    : QWidget(parent), _isPrivacyPolicy(isPrivacyPolicy), _externalBrowser(browser) {
    setObjectName(QStringLiteral("htmlViewerScreen"));

    auto* bar =
        new CustomAppBarWidget(Messages::text(isPrivacyPolicy ? QStringLiteral("privacy_policy")
                                                              : QStringLiteral("terms_condition")),
                               true, {}, nullptr, this);
    bar->setObjectName(QStringLiteral("htmlViewerAppBar"));
    bar->titleLabel()->setObjectName(QStringLiteral("htmlViewerTitle"));
    bar->backButton()->setObjectName(QStringLiteral("htmlViewerBack"));

    _browser = new LegalTextBrowser(this);
    _browser->setObjectName(QStringLiteral("htmlViewerBody"));
    // With this on, the panel would replace the legal text with the link's target. anchorClicked
    // is still emitted when it is off, and openLink relies on that.
    _browser->setOpenLinks(false);
    _browser->setOpenExternalLinks(false);
    _browser->setFrameShape(QFrame::NoFrame);
    _browser->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _browser->setProperty("themeRole", QStringLiteral("textPanel"));
    _browser->setFont(robotoRegular(14));
    // The text is set on the finished subclass, so its loadResource already answers for the images
    // in it.
    _browser->setHtml(html);
    connect(_browser, &QTextBrowser::anchorClicked, this, &HtmlViewerScreen::openLink);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(_browser, 1);
}

HtmlViewerScreen::~HtmlViewerScreen() = default;

void HtmlViewerScreen::openLink(const QUrl& url) {
    if (_externalBrowser) _externalBrowser->openUrl(url);
}
