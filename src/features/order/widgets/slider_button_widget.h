#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QTimer;
class QVariantAnimation;
class Vibrator;

// Slide-to-confirm: a knob at the start of a track that the operator drags toward its end. Let go
// before half of the track it springs back and nothing runs; past half the action runs once and
// the knob returns to its start, so the control can be slid again.
class SliderButtonWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SliderButtonWidget)

public:
    struct Options {
        std::function<void()> action;
        QColor knobColor;
        // A glyph of the Material icon font.
        QString knobIcon;
        bool leftToRight = true;
        QString label;
        // Null: no vibration.
        Vibrator* vibrator = nullptr;
    };

    static constexpr int maxTrackWidth = 1170;
    static constexpr int trackHeight = 56;
    static constexpr int shimmerIntervalMs = 3000;
    static constexpr int shimmerSweepMs = 1200;
    static constexpr int springBackMs = 200;

    explicit SliderButtonWidget(Options options, QWidget* parent = nullptr);
    ~SliderButtonWidget() override;

    const QString& label() const { return _options.label; }
    // The knob's rectangle in the control's coordinates.
    QRect knobRect() const;
    QRect trackRect() const;
    // How far the knob may travel.
    int travel() const;
    bool knobShown() const { return _knobShown; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void release();
    void complete();

    Options _options;
    // Distance of the knob from its start, toward the end of the track.
    double _offset = 0;
    bool _dragging = false;
    int _pressX = 0;
    bool _knobShown = true;
    // Where the white sweep of the label is, 0 to 1; negative while it rests.
    double _shimmer = -1;
    QTimer* _shimmerTimer = nullptr;
    QVariantAnimation* _shimmerSweep = nullptr;
    QVariantAnimation* _springBack = nullptr;
};
