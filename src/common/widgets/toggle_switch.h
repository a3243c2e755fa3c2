#pragma once

#include <QAbstractButton>

// The plain on/off switch of a settings row: a checkable button drawn as a track and a
// thumb in the palette's accent, so a theme or accent change reaches it like any control.
class ToggleSwitch final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToggleSwitch)

public:
    explicit ToggleSwitch(bool on = false, QWidget* parent = nullptr);
    ~ToggleSwitch() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
