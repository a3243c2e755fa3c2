#include "features/html/screens/html_viewer_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "features/splash/widgets/shell_theme.h"
#include "helper/get_di.h"
#include "helper/navigation.h"
#include "platform/external_browser.h"
#include "util/messages.h"

namespace {

// Server text must not pull files of this PC into the page: only inline images are loaded.
class LegalTextBrowser final : public QTextBrowser {
public:
    explicit LegalTextBrowser(QWidget* parent) : QTextBrowser(parent) {}

    QVariant loadResource(int type, const QUrl& name) override {
        if (name.scheme() == u"data") return QTextBrowser::loadResource(type, name);
        return {};
    }
};

}  // namespace

HtmlViewerScreen::HtmlViewerScreen(bool isPrivacyPolicy, const QString& html, QWidget* parent)
    : QWidget(parent), _isPrivacyPolicy(isPrivacyPolicy) {
    setObjectName(QStringLiteral("htmlViewerScreen"));
    const AppTheme theme = currentShellTheme();

    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("htmlViewerBack"));
    back->setAutoRaise(true);
    back->setArrowType(Qt::LeftArrow);
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QToolButton::clicked, this, [] { Navigation::back(); });

    auto* title = new QLabel(Messages::text(isPrivacyPolicy ? QStringLiteral("privacy_policy")
                                                            : QStringLiteral("terms_condition")),
                             this);
    title->setObjectName(QStringLiteral("htmlViewerTitle"));
    title->setFont(robotoMedium(18));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 8, 8);
    bar->addWidget(back);
    bar->addWidget(title, 1);

    _browser = new LegalTextBrowser(this);
    _browser->setObjectName(QStringLiteral("htmlViewerBody"));
    _browser->setOpenLinks(false);
    _browser->setOpenExternalLinks(false);
    _browser->setFrameShape(QFrame::NoFrame);
    _browser->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _browser->setStyleSheet(
        QStringLiteral("QTextBrowser { background: %1; color: %2; padding: 10px; }")
            .arg(theme.card.name(), theme.onSurface.name()));
    _browser->setFont(robotoRegular(14));
    _browser->setHtml(html);
    connect(_browser, &QTextBrowser::anchorClicked, this, &HtmlViewerScreen::openLink);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(_browser, 1);
}

HtmlViewerScreen::~HtmlViewerScreen() = default;

void HtmlViewerScreen::openLink(const QUrl& url) {
    if (auto* browser = Get::tryFind<ExternalBrowser>()) browser->openUrl(url);
}
