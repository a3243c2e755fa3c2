#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

// A one-line search box with its action button at the end: the conversation list's and the
// customer reviews'. Enter submits; the owner decides what the button and the submit do and
// which icon the button shows.
class SearchFieldWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchFieldWidget)

public:
    // edit: the text field, which the owner keeps (taken into this control). framed: a thin
    // frame with fully rounded ends; otherwise slightly rounded corners and no frame.
    SearchFieldWidget(QLineEdit* edit, const QString& hint, const QString& icon,
                      std::function<void()> onIconTap, std::function<void(QString)> onSubmit,
                      bool framed, QWidget* parent = nullptr);
    ~SearchFieldWidget() override;

    QLineEdit* lineEdit() const { return _edit; }
    QToolButton* iconButton() const { return _icon; }
    // The icon's Material code point.
    void setIcon(const QString& icon);

private:
    QLineEdit* _edit;
    QToolButton* _icon = nullptr;
};
