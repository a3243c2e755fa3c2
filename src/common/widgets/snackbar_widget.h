#pragma once

#include <QColor>
#include <QFrame>

#include <optional>

// The card of one snackbar: a rounded panel at most 320 wide, drawn over the window. The look of
// its content is its subclass's; a horizontal swipe can dismiss it where allowed. Its colour is
// the caller's when one was given, else the one its role ("themeRole") receives from the
// application style sheet.
class SnackbarWidget : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SnackbarWidget)
    Q_PROPERTY(QColor themeBackground READ themeBackground WRITE setThemeBackground)

public:
    static constexpr int maxWidth = 320;
    static constexpr int cornerRadius = 10;

    enum class Edge { top, bottom };
    struct Placement {
        Edge edge = Edge::bottom;
        int right = 16;
        int vertical = 24;  // from the edge it stands at
    };

    // background: the caller's colour; none for the role's.
    SnackbarWidget(QWidget* parent, std::optional<QColor> background, Placement placement,
                   bool swipeToDismiss);
    ~SnackbarWidget() override;

    // The colour the card is painted in.
    QColor background() const;
    QColor themeBackground() const { return _themeBackground; }
    void setThemeBackground(const QColor& color);
    Placement placement() const { return _placement; }
    // Where it stands once shown, inside its parent's rectangle.
    QRect restingGeometry() const;

Q_SIGNALS:
    // The user swiped it away or pressed its close button.
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<QColor> _background;
    QColor _themeBackground;
    Placement _placement;
    bool _swipeToDismiss;
    bool _dragging = false;
    int _pressX = 0;
    int _restX = 0;
};
