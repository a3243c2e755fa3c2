#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class BusySourceRegistry;
class CustomButtonWidget;
class CustomTextFieldWidget;
class QPushButton;

// A question with one text input (the preparation time of an order). "submit" hands the text,
// trimmed, to onSubmit, or refuses a blank one with a snackbar; it never closes the dialog itself.
// While a source of its registry is busy, a spinner stands in place of the buttons.
class InputDialogWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InputDialogWidget)

public:
    struct Options {
        QString icon;
        QString title;
        QString description;
        std::function<void(const QString&)> onSubmit;
    };

    static constexpr int dialogWidth = 500;

    // busy: the command's controllers (the order controller for the preparation time); none
    // shows no spinner.
    InputDialogWidget(Options options, BusySourceRegistry* busy, QWidget* parent = nullptr);
    ~InputDialogWidget() override;

    // Opens the dialog through the navigator; completes with what it is closed with.
    static QCoro::Task<QVariant> show(Options options, BusySourceRegistry* busy,
                                      bool barrierDismissible = true);

    CustomTextFieldWidget* input() const { return _input; }
    CustomButtonWidget* submitButton() const { return _submit; }
    QPushButton* cancelButton() const { return _cancel; }
    bool showsSpinner() const;
    void submit();

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshBusy();

    Options _options;
    QPointer<BusySourceRegistry> _busy;
    CustomTextFieldWidget* _input = nullptr;
    QWidget* _buttons = nullptr;
    QWidget* _spinner = nullptr;
    CustomButtonWidget* _submit = nullptr;
    QPushButton* _cancel = nullptr;
};
