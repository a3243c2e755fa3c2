#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

// The search row above the category lists: a magnifier, the field and, while text is typed, a
// button that empties it. It reports every change of the text as typed; the screens normalise it.
class CategorySearchField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategorySearchField)

public:
    explicit CategorySearchField(QWidget* parent = nullptr);
    ~CategorySearchField() override;

    void setHint(const QString& hint);
    QString text() const;
    void clear();
    QLineEdit* lineEdit() const { return _edit; }
    QToolButton* clearButton() const { return _clear; }

Q_SIGNALS:
    void textChanged(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeClearButton();

    QLineEdit* _edit = nullptr;
    QToolButton* _clear = nullptr;
};
