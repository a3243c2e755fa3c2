#pragma once

#include <QSize>
#include <QString>

#include <functional>

class CustomButtonWidget;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

// The frame both cancellation dialogs share: 500 wide and 60 % of the window's height, a head,
// a body that shows a progress indicator, a message or the reasons, and under it either the two
// buttons or a progress indicator.
struct CancellationDialogParts final {
    static constexpr int dialogWidth = 500;
    static constexpr double heightShare = 0.6;

    QLabel* head = nullptr;
    QStackedWidget* body = nullptr;
    QLabel* message = nullptr;
    QVBoxLayout* rows = nullptr;
    QWidget* buttons = nullptr;
    QPushButton* cancelButton = nullptr;
    CustomButtonWidget* submitButton = nullptr;
    QWidget* buttonSpinner = nullptr;

    enum class BodyFace { progress = 0, message = 1, reasons = 2 };

    static CancellationDialogParts build(QWidget* dialog, const char* objectName,
                                         const QString& headText, std::function<void()> onCancel,
                                         std::function<void()> onSubmit);

    void showFace(BodyFace face, const QString& text = {});
    BodyFace face() const;
    // The progress indicator in place of the buttons.
    void showButtonSpinner(bool busy);
    // Takes every reason row away.
    void clearRows();
    // 60 % of the height of the window the dialog stands in.
    static QSize sizeFor(const QWidget* dialog);
};
