#pragma once

#include <QWidget>

class CustomButtonWidget;
class ExternalBrowser;
class QLabel;

// Shown instead of everything else when this program is too old for the server (update) or the
// platform is under maintenance. Nothing on it leads away.
class UpdateScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateScreen)

public:
    // The image's side as a share of the window's height.
    static constexpr double imageHeightShare = 0.4;

    // browser: where the download page opens; with none it cannot open.
    UpdateScreen(bool isUpdate, ExternalBrowser* browser, QWidget* parent = nullptr);
    ~UpdateScreen() override;

    bool isUpdate() const { return _isUpdate; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitImage();
    void openDownloadPage();

    bool _isUpdate;
    ExternalBrowser* _browser;
    QLabel* _image = nullptr;
    CustomButtonWidget* _button = nullptr;
};
