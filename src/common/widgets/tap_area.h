#pragma once

#include <QFrame>

#include <functional>

// An area that is one tap target: a left click released inside it runs onTap, with the pointing
// hand over it. Its look is its owner's (a role, a style sheet of its own).
class TapArea final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TapArea)

public:
    explicit TapArea(std::function<void()> onTap, QWidget* parent = nullptr);
    ~TapArea() override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> _onTap;
};
