#pragma once

#include <QWidget>

class ShimmerSweepWidget;

// The placeholder row of the order list while its orders load: two grey bars at the left, a
// chevron at the right and a divider under them, with a white shine sweeping across every two
// seconds.
class OrderShimmerWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderShimmerWidget)

public:
    static constexpr int sweepMs = 2'000;

    explicit OrderShimmerWidget(QWidget* parent = nullptr);
    ~OrderShimmerWidget() override;

    // Where the shine is in its sweep, 0 to 1.
    double shinePhase() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ShimmerSweepWidget* _shine = nullptr;
};
