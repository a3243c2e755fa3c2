#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class AuthController;
class CustomAppBarWidget;
class DeviceSessionRegistry;
class HomeViewPreferenceController;
class NavCustomizationController;
class ProfileController;
class QLabel;
class QLineEdit;
class QPushButton;
class ThemeController;

// The bar of the settings and company screens: the title in white on the accent colour, no
// shadow, and a white back arrow that closes the screen when `voltar` is set.
CustomAppBarWidget* empresaAppBar(const QString& title, bool voltar = true,
                                  QWidget* parent = nullptr);

// The settings' accent-colour row: palette icon, "Cor do tema", the current colour in a small
// circle and a chevron; a tap opens the colour sheet.
class AccentColorSettingTile final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccentColorSettingTile)

public:
    AccentColorSettingTile(ThemeController& theme, ProfileController* profile,
                           QWidget* parent = nullptr);
    ~AccentColorSettingTile() override;

    QColor shownColor() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ThemeController& _theme;
    ProfileController* _profile;
};

// The colour sheet: the nine accent swatches, the current one ringed and ticked. A tap puts the
// colour in force, sends it to the server without waiting, and closes the sheet.
class AccentColorSheet final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccentColorSheet)

public:
    AccentColorSheet(ThemeController& theme, ProfileController* profile, QWidget* parent = nullptr);
    ~AccentColorSheet() override;

    // The swatches in their order; each is named "accentSwatch<index>" and its "selected"
    // property tells whether it is the current colour.
    QList<QWidget*> swatches() const { return _swatches; }
    void choose(const QColor& color);

private:
    ThemeController& _theme;
    ProfileController* _profile;
    QList<QWidget*> _swatches;
};

QCoro::Task<> showAccentColorPicker(ThemeController* theme, ProfileController* profile);

// The board-layout sheet, "Visualização da Home": the standard and the kanban board, the current
// one ticked; a tap keeps the choice and closes the sheet.
class ViewModeSheet final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ViewModeSheet)

public:
    explicit ViewModeSheet(HomeViewPreferenceController& controller, QWidget* parent = nullptr);
    ~ViewModeSheet() override;

    QPushButton* standardRow() const { return _standard; }
    QPushButton* kanbanRow() const { return _kanban; }

private:
    HomeViewPreferenceController& _controller;
    QPushButton* _standard = nullptr;
    QPushButton* _kanban = nullptr;
};

QCoro::Task<> showViewModeSheet(HomeViewPreferenceController* controller);

// The device-name dialog: this PC's name, at most 30 characters. Saving stores it and tells the
// server in one heartbeat, not waited for; whatever that heartbeat meets, the dialog closes.
class DeviceNameDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeviceNameDialog)

public:
    static constexpr int maxNameLength = 30;

    DeviceNameDialog(NavCustomizationController& nav, AuthController* auth,
                     DeviceSessionRegistry* sessions, QWidget* parent = nullptr);
    ~DeviceNameDialog() override;

    QLineEdit* field() const { return _field; }
    QLabel* counter() const { return _counter; }
    QPushButton* saveButton() const { return _save; }
    QPushButton* cancelButton() const { return _cancel; }

    QCoro::Task<> save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void close(bool saved);

    NavCustomizationController& _nav;
    AuthController* _auth;
    DeviceSessionRegistry* _sessions;
    QLineEdit* _field = nullptr;
    QLabel* _counter = nullptr;
    QPushButton* _save = nullptr;
    QPushButton* _cancel = nullptr;
    bool _saving = false;
};

// Opens the dialog over the device name's owner (nothing without one), telling the device session
// of a saved name as the signed-in user; completes when it closes.
QCoro::Task<> showDeviceNameDialog(QPointer<NavCustomizationController> nav,
                                   QPointer<AuthController> auth, DeviceSessionRegistry* sessions);
