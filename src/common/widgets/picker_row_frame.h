#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;

// The box of the option picker and selector rows: card colour, a thin outline in the disabled
// colour at 40%, corners of 10, the leading icon, the content and the trailing chevron.
class PickerRowFrame final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PickerRowFrame)

public:
    PickerRowFrame(const QString& icon, const QString& trailingIcon, QWidget* parent = nullptr);
    ~PickerRowFrame() override;

    // Where the row's content goes, between the two icons.
    QHBoxLayout* contentLayout() const { return _content; }

private:
    QHBoxLayout* _content = nullptr;
};
