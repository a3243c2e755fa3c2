#pragma once

#include <QWidget>

#include <functional>

class CircularProgressWidget;
class CustomButtonWidget;

// A form's bottom bar: its save button on the card's colour, a spinner in the button's place while
// the save runs, so a second press cannot send it again. The parts are named after the form
// ("<form>SaveButton", "<form>SaveSpinner").
class SaveBarWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaveBarWidget)

public:
    SaveBarWidget(const QString& text, std::function<void()> onSave, const QString& form,
                  QWidget* parent = nullptr);
    ~SaveBarWidget() override;

    CustomButtonWidget* button() const { return _button; }
    void setBusy(bool busy);

private:
    CustomButtonWidget* _button = nullptr;
    CircularProgressWidget* _spinner = nullptr;
};
