#pragma once

#include <QWidget>

class QVariantAnimation;

// The shine of a loading placeholder: a white band at 30% laid over its parent, sweeping from the
// left towards the right once a cycle while the placeholder is shown. Mouse events go through.
class ShimmerSweepWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShimmerSweepWidget)

public:
    // diagonal: the band leans from the top left down to the right instead of standing upright.
    ShimmerSweepWidget(QWidget* parent, int cycleMs, bool diagonal);
    ~ShimmerSweepWidget() override;

    // Where the band is in its sweep, 0 to 1.
    double phase() const { return _phase; }
    void start();
    void stop();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* _sweep = nullptr;
    bool _diagonal = false;
    double _phase = 0;
};
