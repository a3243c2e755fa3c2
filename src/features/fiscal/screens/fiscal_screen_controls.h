#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

// The controls of the fiscal settings screen. They hold no settings: each shows what the screen
// gives it and reports the user's change.
namespace FiscalScreenControls {

// A button showing an icon of the icon font beside its caption; setIconText changes both (an
// empty icon hides it).
QPushButton* iconTextButton(const QString& icon, const QString& text, const QString& role,
                            const QString& name, QWidget* parent);
void setIconText(QPushButton* button, const QString& icon, const QString& text);

// The bar of the fiscal pages: the back arrow, which calls onBack, the title, and the page's own
// button at the end.
QWidget* pageBar(const QString& name, const QString& title, std::function<void()> onBack,
                 QWidget* trailing, QWidget* parent);

// An on/off switch drawn in the palette's accent.
class Toggle final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Toggle)

public:
    explicit Toggle(QWidget* parent = nullptr);
    ~Toggle() override;
    QSize sizeHint() const override { return {40, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A switch, then a bold title over a smaller hint.
class SwitchTile final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SwitchTile)

public:
    SwitchTile(const QString& title, const QString& hint, std::function<void(bool)> onChanged,
               QWidget* parent = nullptr);
    ~SwitchTile() override;
    void setValue(bool on);
    Toggle* toggle() const { return _toggle; }

private:
    Toggle* _toggle = nullptr;
};

// A check box and its label; a click anywhere on the row flips it. Disabled, the label is greyed
// and nothing responds.
class CheckboxTile final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CheckboxTile)

public:
    CheckboxTile(const QString& label, std::function<void(bool)> onChanged,
                 QWidget* parent = nullptr);
    ~CheckboxTile() override;
    void setValue(bool on);
    bool value() const { return _on; }
    void setActive(bool active);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void paintBox();

    std::function<void(bool)> _onChanged;
    bool _on = false;
    QLabel* _box = nullptr;
    QLabel* _label = nullptr;
};

// A card whose header (icon, title in the accent, an optional badge and an arrow) opens and
// closes the content under a divider.
class ExpandableSection final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExpandableSection)

public:
    ExpandableSection(const QString& icon, const QString& title, bool open,
                      QWidget* badge = nullptr, QWidget* parent = nullptr);
    ~ExpandableSection() override;
    QVBoxLayout* content() const { return _content; }
    bool isOpen() const { return _open; }
    void setOpen(bool open);
    QWidget* header() const { return _header; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool _open = false;
    QWidget* _header = nullptr;
    QLabel* _arrow = nullptr;
    QWidget* _body = nullptr;
    QVBoxLayout* _content = nullptr;
};

// A small label over minus, a centred number field and plus. The controller keeps the value at 0
// or more; the field reads a whole number on Enter or when it loses the focus, and puts the shown
// value back for anything else.
class StepperField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StepperField)

public:
    StepperField(const QString& label, std::function<void(qint64)> onChanged,
                 QWidget* parent = nullptr);
    ~StepperField() override;
    // The value changed from outside: the text follows unless it already reads as the value.
    void setValue(qint64 value);
    QLineEdit* field() const { return _field; }
    QToolButton* minus() const { return _minus; }
    QToolButton* plus() const { return _plus; }

private:
    void commit();

    std::function<void(qint64)> _onChanged;
    qint64 _value = 0;
    QLineEdit* _field = nullptr;
    QToolButton* _minus = nullptr;
    QToolButton* _plus = nullptr;
};

}  // namespace FiscalScreenControls
