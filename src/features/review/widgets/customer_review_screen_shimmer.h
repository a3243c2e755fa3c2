#pragma once

#include <QWidget>

class ShimmerSweepWidget;

// The reviews list's placeholder while the reviews load: eight still cards shaped like a
// review's (a header bar, a picture square, text bars) under a shine that sweeps across them
// once every three seconds. It does not scroll.
class CustomerReviewScreenShimmer final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerReviewScreenShimmer)

public:
    static constexpr int cardCount = 8;
    static constexpr int cycleMs = 3'000;

    explicit CustomerReviewScreenShimmer(QWidget* parent = nullptr);
    ~CustomerReviewScreenShimmer() override;

    // Where the shine is in its sweep, 0 to 1.
    double phase() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _cards = nullptr;
    ShimmerSweepWidget* _shine = nullptr;
};
