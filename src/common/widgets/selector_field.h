#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

// A form row of the option picker's look that only shows a value (or its hint) and hands a tap to
// its caller, who opens whatever chooser it needs. A disabled row ignores taps.
class SelectorField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectorField)

public:
    SelectorField(const QString& hint, const std::optional<QString>& value, const QString& icon,
                  std::function<void()> onTap, bool enabled = true, QWidget* parent = nullptr);
    ~SelectorField() override;

    void setValue(const std::optional<QString>& value);
    void setFieldEnabled(bool enabled);
    bool isFieldEnabled() const { return _enabled; }
    QLabel* textLabel() const { return _text; }
    bool showsHint() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh();

    QString _hint;
    std::optional<QString> _value;
    std::function<void()> _onTap;
    bool _enabled;
    QLabel* _text = nullptr;
};
