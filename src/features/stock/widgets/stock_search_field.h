#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The search box of the stock lists: a search icon before the text and, while there is text, a
// button that empties it.
class StockSearchField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockSearchField)

public:
    StockSearchField(const QString& hint, const char* name, QWidget* parent = nullptr);
    ~StockSearchField() override;

    QLineEdit* lineEdit() const { return _edit; }
    QToolButton* clearButton() const { return _clear; }
    QString text() const;

Q_SIGNALS:
    // Every change of the text, typed or pasted; not for the clear button's.
    void edited(const QString& text);
    // The clear button emptied the field.
    void cleared();

private:
    QLineEdit* _edit = nullptr;
    QToolButton* _clear = nullptr;
};
