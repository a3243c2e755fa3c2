#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "features/profile/screens/profile_screen_deps.h"

class ControllerFollower;
class CustomAppBarWidget;
class QLabel;
class QVBoxLayout;

// The settings of this PC and its user: the look, the notifications, the bar and the board
// layout, the advanced printing entries, the devices (owner only), the log and the version. It
// keeps nothing itself: it draws what the owning controllers hold whenever one of them notifies.
class ConfiguracoesScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfiguracoesScreen)

public:
    static constexpr int maxContentWidth = 1170;

    // embedded: shown in a dashboard slot, without a back arrow.
    ConfiguracoesScreen(bool embedded, ProfileScreenDeps owners, QWidget* parent = nullptr);
    ~ConfiguracoesScreen() override;

    CustomAppBarWidget* appBar() const { return _appBar; }
    // The section titles shown now, as written (before the capitals of the screen).
    QStringList sectionTitles() const;
    // The row texts shown now, top to bottom.
    QStringList rowTexts() const;
    QLabel* versionLabel() const { return _version; }

private:
    void rebuild();
    void runAction(int action);

    ProfileScreenDeps _owners;
    CustomAppBarWidget* _appBar = nullptr;
    QWidget* _content = nullptr;
    QVBoxLayout* _contentLayout = nullptr;
    QLabel* _version = nullptr;
    QStringList _sectionTitles;
    QStringList _rowTexts;
};
