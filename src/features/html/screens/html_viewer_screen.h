#pragma once

#include <QWidget>

class ExternalBrowser;
class QTextBrowser;
class QUrl;

// The platform's privacy policy or terms of use, as the server's configuration holds them.
class HtmlViewerScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HtmlViewerScreen)

public:
    // html: the text to show, the server's as it came. browser: where its links open; with none
    // they open nowhere.
    HtmlViewerScreen(bool isPrivacyPolicy, const QString& html, ExternalBrowser* browser,
                     QWidget* parent = nullptr);
    ~HtmlViewerScreen() override;

    bool isPrivacyPolicy() const { return _isPrivacyPolicy; }

private:
    void openLink(const QUrl& url);

    bool _isPrivacyPolicy;
    ExternalBrowser* _externalBrowser;
    QTextBrowser* _browser = nullptr;
};
