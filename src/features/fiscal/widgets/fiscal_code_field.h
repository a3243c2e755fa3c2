#pragma once

#include <QList>
#include <QPushButton>
#include <QString>

#include <optional>

#include "features/fiscal/models/fiscal_code_option.h"

class QLabel;

// A read-only field for one tax code: its label above, the chosen code with its description in
// the field, or "Selecionar " and the label in the hint colour while none of the list is chosen.
// A click is the caller's to answer (it opens the code picker).
class FiscalCodeField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalCodeField)

public:
    FiscalCodeField(const QString& label, QList<FiscalCodeOption> options,
                    std::optional<QString> code, QWidget* parent = nullptr);
    ~FiscalCodeField() override;

    void setCode(const std::optional<QString>& code);
    const std::optional<QString>& code() const { return _code; }
    QString shownText() const;
    QPushButton* button() const { return _button; }

Q_SIGNALS:
    void clicked();

private:
    QString _label;
    QList<FiscalCodeOption> _options;
    std::optional<QString> _code;
    QPushButton* _button = nullptr;
    QLabel* _text = nullptr;
};
