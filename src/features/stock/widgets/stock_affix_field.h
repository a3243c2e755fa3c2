#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

// A one-line field of the receipt screens with a fixed text before ("R$ ", "% ") and after ("%")
// what is typed, inside one rounded box.
class StockAffixField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockAffixField)

public:
    enum class Kind {
        // The money typing mask: the digits are cents.
        money,
        // Digits, "." and ","; a "," is the decimal point.
        decimal,
        // Digits only.
        digits,
    };

    StockAffixField(Kind kind, const QString& prefix, const QString& suffix, const char* name,
                    QWidget* parent = nullptr);
    ~StockAffixField() override;

    QLineEdit* lineEdit() const { return _edit; }
    QString text() const;
    // Written by the program: not a change the user made.
    void setText(const QString& text);

private:
    QLineEdit* _edit = nullptr;
};
