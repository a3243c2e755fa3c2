#pragma once

#include <QWidget>

class QLabel;

// The veil over the picture of a product that cannot be ordered now: it covers the whole of its
// parent (the picture's stack) in black at 60% with corners of 5, and says "not available now" in
// small white letters in the middle. It follows its parent's size.
class NotAvailableWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotAvailableWidget)

public:
    static constexpr int radius = 5;
    static constexpr int textPixelSize = 8;
    static inline const QColor veilColor = QColor(0, 0, 0, 153);

    explicit NotAvailableWidget(QWidget* parent = nullptr);
    ~NotAvailableWidget() override;

    QLabel* label() const { return _label; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cover();

    QLabel* _label = nullptr;
};
