#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "features/stock/domain/models/manual_entry_models.h"
#include "features/stock/helpers/cost_keypad.h"

class QLabel;
class QPushButton;
class QRadioButton;

// The narrow window's editor of one receipt line: the sale price, margin and other costs as
// three options, and a keypad that writes the one chosen in hundredths. "CONFIRMAR" hands the
// values to onConfirm and closes with true; "CANCELAR" closes with false and changes nothing.
class CostLineEditorDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CostLineEditorDialog)

public:
    static constexpr int dialogWidth = 380;

    CostLineEditorDialog(const ManualEntryLine& line,
                         std::function<void(const CostKeypad&)> onConfirm,
                         QWidget* parent = nullptr);
    ~CostLineEditorDialog() override;

    const CostKeypad& keypad() const { return _keypad; }
    // The option's value as shown ("R$ 12,50", "30,00%").
    QString shownValue(CostKeypad::Field field) const;
    QRadioButton* option(CostKeypad::Field field) const;
    QPushButton* key(const QString& text) const;
    QPushButton* backspaceKey() const { return _backspace; }
    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* confirmButton() const { return _confirm; }

    void select(CostKeypad::Field field);
    void press(const QString& key);
    void backspace();
    void confirm();

    QSize sizeHint() const override;

private:
    struct Option {
        CostKeypad::Field field;
        QRadioButton* radio = nullptr;
        QLabel* value = nullptr;
    };

    QWidget* buildOption(CostKeypad::Field field, const QString& label);
    QWidget* buildKeypad();
    QWidget* buildActions();
    void showValues();

    CostKeypad _keypad;
    std::function<void(const CostKeypad&)> _onConfirm;
    QList<Option> _options;
    QList<QPushButton*> _keys;
    QPushButton* _backspace = nullptr;
    QPushButton* _cancel = nullptr;
    QPushButton* _confirm = nullptr;
};
