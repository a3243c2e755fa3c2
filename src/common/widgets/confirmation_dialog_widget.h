#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class BusySourceRegistry;
class CustomButtonWidget;
class QPushButton;

// The yes-or-no question asked before a destructive or important command. It never closes itself
// after "yes": the callback does. While any busy source of the registry is busy (a command that
// "yes" started), a spinner stands in place of the buttons, so the command cannot start twice.
class ConfirmationDialogWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfirmationDialogWidget)

public:
    struct Options {
        // An asset path, as a rule "assets/image/warning.png".
        QString icon;
        std::optional<QString> title;
        QString description;
        std::function<void()> onYes;
        // Without it, refusing closes the dialog with no answer.
        std::function<void()> onNo;
        // "Yes" on the left button; the filled right button refuses.
        bool yesOnLeft = false;
        std::optional<QString> leftButtonText;
        std::optional<QString> rightButtonText;
        // The filled right button's colour, the accent's when none (a destructive "yes" in red).
        std::optional<QColor> rightButtonColor;
    };

    static constexpr int dialogWidth = 500;

    // busy: whose sources the dialog watches; none shows no spinner.
    ConfirmationDialogWidget(Options options, BusySourceRegistry* busy, QWidget* parent = nullptr);
    ~ConfirmationDialogWidget() override;

    // Opens the dialog over the current page through the navigator, watching the container's
    // registry, and completes with what it is closed with (nothing for a plain close).
    static QCoro::Task<QVariant> show(Options options, bool barrierDismissible = true);
    // The same, started and not awaited: what the dialog's buttons do is all that follows.
    static void open(Options options, const QString& what);

    QPushButton* leftButton() const { return _left; }
    CustomButtonWidget* rightButton() const { return _right; }
    bool showsSpinner() const;

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void closeWithoutAnswer();
    void refreshBusy();

    Options _options;
    QPointer<BusySourceRegistry> _busy;
    QWidget* _buttons = nullptr;
    QWidget* _spinner = nullptr;
    QPushButton* _left = nullptr;
    CustomButtonWidget* _right = nullptr;
};
