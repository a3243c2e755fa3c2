#pragma once

#include <QString>

#include <functional>

#include <QFrame>

class QLabel;

// A menu entry drawn as a card: its picture in the accent colour, its title on at most two lines
// and a chevron at the right end. A tap anywhere on it runs the action.
class SubMenuCardWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SubMenuCardWidget)

public:
    SubMenuCardWidget(const QString& title, const QString& image, std::function<void()> onTap,
                      QWidget* parent = nullptr);
    ~SubMenuCardWidget() override;

    QLabel* titleLabel() const { return _title; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> _onTap;
    QLabel* _title = nullptr;
};
