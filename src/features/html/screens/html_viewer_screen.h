#pragma once

#include <QWidget>

class QTextBrowser;
class QUrl;

// The platform's privacy policy or terms of use, as the server's configuration holds them.
class HtmlViewerScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HtmlViewerScreen)

public:
    // html: the text to show, the server's as it came.
    HtmlViewerScreen(bool isPrivacyPolicy, const QString& html, QWidget* parent = nullptr);
    ~HtmlViewerScreen() override;

    bool isPrivacyPolicy() const { return _isPrivacyPolicy; }

private:
    void openLink(const QUrl& url);

    bool _isPrivacyPolicy;
    QTextBrowser* _browser = nullptr;
};
