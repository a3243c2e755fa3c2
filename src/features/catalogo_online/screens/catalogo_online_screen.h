#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "features/catalogo_online/screens/catalogo_online_screen_deps.h"

class FormSectionWidget;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class ToggleSwitch;

// "/catalogo-online": the control point of the store's public online catalogue. The status card
// shows whether the catalogue is on and flips it on the server; the link card shows the public
// address with copy and open; the settings card leads to the products, hours, payment means,
// delivery and order options. Above 900 pixels the cards stand in two columns.
class CatalogoOnlineScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogoOnlineScreen)

public:
    // More than this many pixels of width put the settings card in a column of its own.
    static constexpr int twoColumnWidth = 900;
    static bool twoColumnsAt(int width) { return width > twoColumnWidth; }

    // The settings rows, in their order.
    enum class Option { produtos, horario, pagamento, entrega, pedido };

    explicit CatalogoOnlineScreen(CatalogoOnlineScreenDeps deps, QWidget* parent = nullptr);
    ~CatalogoOnlineScreen() override;

    // The catalogue's state as the profile holds it: on without a profile or a restaurant.
    bool isOn() const;
    QString link() const;
    bool isTwoColumns() const { return _twoColumns; }

    ToggleSwitch* statusSwitch() const { return _switch; }
    QLabel* statusWord() const { return _word; }
    QLineEdit* linkText() const { return _linkText; }
    QToolButton* copyButton() const { return _copy; }
    QToolButton* openButton() const { return _open; }
    const QList<QWidget*>& optionRows() const { return _rows; }
    FormSectionWidget* statusCard() const { return _status; }
    FormSectionWidget* linkCard() const { return _linkCard; }
    FormSectionWidget* settingsCard() const { return _settings; }

    void flipStatus();
    void copyLink();
    void openLink();
    void openOption(Option option);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    FormSectionWidget* statusSection();
    FormSectionWidget* linkSection();
    FormSectionWidget* settingsSection();
    QWidget* optionRow(const QString& icon, const QString& title, const QString& subtitle,
                       Option option);
    void placeCards(bool twoColumns);
    void refresh();
    void openPaymentMethods();

    CatalogoOnlineScreenDeps _d;
    QScrollArea* _scroll = nullptr;
    QHBoxLayout* _columns = nullptr;
    QVBoxLayout* _left = nullptr;
    QVBoxLayout* _right = nullptr;
    FormSectionWidget* _status = nullptr;
    FormSectionWidget* _linkCard = nullptr;
    FormSectionWidget* _settings = nullptr;
    ToggleSwitch* _switch = nullptr;
    QLabel* _dot = nullptr;
    QLabel* _word = nullptr;
    QLineEdit* _linkText = nullptr;
    QToolButton* _copy = nullptr;
    QToolButton* _open = nullptr;
    QList<QWidget*> _rows;
    bool _twoColumns = false;
};
