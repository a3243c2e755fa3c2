#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/ifood/domain/models/ifood_catalog_job.h"

class CustomAppBarWidget;
class IfoodController;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class ToggleSwitch;
struct IfoodNotice;

// "/ifood-conectar": the store's link to the iFood marketplace as the back end sees it, linking by
// the store code of the iFood partner portal, unlinking, automatic acceptance, and the menu card
// that publishes the menu there. The state and the requests are IfoodController's; the screen
// keeps its store-code input and says every outcome in its own snackbars, only while it is open.
// Its cards are built by ifood_connect_cards.cpp.
class IfoodConnectScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IfoodConnectScreen)

public:
    // The marketplace's red.
    static inline const QColor ifoodRed = QColor(0xEA, 0x1D, 0x2C);

    explicit IfoodConnectScreen(IfoodController& controller, QWidget* parent = nullptr);
    ~IfoodConnectScreen() override;

    CustomAppBarWidget* appBar() const { return _appBar; }
    QToolButton* refreshButton() const { return _refresh; }
    QLineEdit* codeField() const { return _code; }
    QPushButton* connectButton() const { return _connect; }
    QPushButton* unlinkButton() const { return _unlink; }
    ToggleSwitch* autoAcceptSwitch() const { return _autoAccept; }
    ToggleSwitch* menuSwitch() const { return _menu; }
    QPushButton* syncButton() const { return _sync; }
    QPushButton* rebuildButton() const { return _rebuild; }
    // The cards shown now, by name, top to bottom.
    QStringList shownCards() const;

    // What the controls do, for the screen's own events and the tests.
    void pasteCode();
    void connectStore();
    QCoro::Task<> unlinkStore();
    QCoro::Task<> setAutoAccept(bool value);
    QCoro::Task<> setMenuPublished(bool value);
    QCoro::Task<> resyncMenu();
    QCoro::Task<> rebuildMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildPage();
    QWidget* buildErrorCard(const char* name, QLabel** text);
    QWidget* buildStatusCard();
    QWidget* buildHowToCard();
    QWidget* buildSettingsCard();
    QWidget* buildMenuCard();
    QWidget* buildOrdersCard();
    void refresh();
    void refreshStatus();
    void refreshMenu();
    void tell(const IfoodNotice& notice);
    QCoro::Task<> runCatalogJob(IfoodCatalogAction action);
    // Asks a question of the card's dialogs; true for the confirming button.
    QCoro::Task<bool> confirm(QString title, QString text, QString yes, QColor yesColor);

    IfoodController& _controller;
    CustomAppBarWidget* _appBar = nullptr;
    QToolButton* _refresh = nullptr;
    QStackedWidget* _pages = nullptr;
    QVBoxLayout* _cards = nullptr;
    QWidget* _loadErrorCard = nullptr;
    QLabel* _loadErrorText = nullptr;
    QWidget* _unreachableCard = nullptr;
    QWidget* _statusCard = nullptr;
    QLabel* _statusHeadline = nullptr;
    QLabel* _statusLine = nullptr;
    QLabel* _statusMark = nullptr;
    QWidget* _statusDetails = nullptr;
    QPushButton* _unlink = nullptr;
    QWidget* _howToCard = nullptr;
    QLineEdit* _code = nullptr;
    QPushButton* _connect = nullptr;
    QWidget* _connectSpinner = nullptr;
    QWidget* _settingsCard = nullptr;
    ToggleSwitch* _autoAccept = nullptr;
    QWidget* _menuCard = nullptr;
    ToggleSwitch* _menu = nullptr;
    QLabel* _menuBadge = nullptr;
    QLabel* _menuNote = nullptr;
    QPushButton* _sync = nullptr;
    QPushButton* _rebuild = nullptr;
    QWidget* _ordersCard = nullptr;
    QLabel* _ordersCount = nullptr;
};
