#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class AdvancedPrintController;
class AuthController;
class CustomAppBarWidget;
class HomeViewPreferenceController;
class NavCustomizationController;
class ProfileController;
class QLabel;
class QVBoxLayout;
class ServerConfig;
class ThemeController;

// The settings of this PC and its user: the look, the notifications, the bar and the board
// layout, the advanced printing entries, the devices (owner only), the log and the version. It
// keeps nothing itself: it draws what the owning controllers hold whenever one of them notifies.
class ConfiguracoesScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfiguracoesScreen)

public:
    // The owners of what the screen shows; any of them may be missing (its rows then act on
    // nothing and read their defaults).
    struct Owners {
        ThemeController* theme = nullptr;
        ProfileController* profile = nullptr;
        HomeViewPreferenceController* homeView = nullptr;
        AdvancedPrintController* advancedPrint = nullptr;
        NavCustomizationController* nav = nullptr;
        AuthController* auth = nullptr;
        ServerConfig* config = nullptr;
    };

    static constexpr int maxContentWidth = 1170;

    // embedded: shown in a dashboard slot, without a back arrow.
    ConfiguracoesScreen(bool embedded, Owners owners, QWidget* parent = nullptr);
    ~ConfiguracoesScreen() override;

    // The container's owners.
    static Owners fromContainer();

    CustomAppBarWidget* appBar() const { return _appBar; }
    // The section titles shown now, as written (before the capitals of the screen).
    QStringList sectionTitles() const;
    // The row texts shown now, top to bottom.
    QStringList rowTexts() const;
    QLabel* versionLabel() const { return _version; }

private:
    void rebuild();
    void runAction(int action);

    Owners _owners;
    CustomAppBarWidget* _appBar = nullptr;
    QWidget* _content = nullptr;
    QVBoxLayout* _contentLayout = nullptr;
    QLabel* _version = nullptr;
    QStringList _sectionTitles;
    QStringList _rowTexts;
    bool _rebuildPending = false;
};
