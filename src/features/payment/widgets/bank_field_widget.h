#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "util/text_input_rules.h"

class QLineEdit;
class TextInputEditor;

// One input of the bank sheet: its title small in the disabled colour above a filled field
// (the disabled colour at 20 %, no border line, corners of 5) whose hint is the same title. A
// number field takes digits only.
class BankFieldWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BankFieldWidget)

public:
    BankFieldWidget(const QString& title, const QString& text, TextInputAction action,
                    TextCapitalization capitalization, bool isNumber,
                    std::function<void()> onSubmit = {}, QWidget* parent = nullptr);
    ~BankFieldWidget() override;

    QString text() const;
    void setText(const QString& text);
    QLineEdit* lineEdit() const;
    TextInputEditor* editor() const { return _editor; }
    void setNextFocus(QWidget* next);

private:
    TextInputEditor* _editor = nullptr;
};
