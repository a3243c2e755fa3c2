#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QGraphicsDropShadowEffect;
class QLabel;
class QToolButton;

// The top bar of a page: the title centred, a back arrow at the left while there is a page under
// this one to go back to, and at most one control at the right end. Its colours are the role
// "appBar" (the card colour, with the shadow of elevation 2 under it); the title and the arrow
// are in the colour of large body text.
//
// Its parts are "appBarTitle", "backButton" and, when given, the menu widget inside
// "appBarMenu"; a page may name the bar itself.
class CustomAppBarWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomAppBarWidget)
    // Given by the application style sheet through the role: the colour of the bar's shadow.
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)

public:
    static constexpr int barHeight = 70;
    static constexpr int preferredWidth = 1170;
    static constexpr int elevation = 2;
    static constexpr int titlePixelSize = 16;
    static constexpr int iconPixelSize = 24;

    // isBackButtonExist: whether a back arrow may be shown at all. onBackPressed: what the arrow
    // does instead of closing the page. menuWidget: the bar's one action, which the bar takes
    // over.
    explicit CustomAppBarWidget(const QString& title, bool isBackButtonExist = true,
                                std::function<void()> onBackPressed = {},
                                QWidget* menuWidget = nullptr, QWidget* parent = nullptr);
    ~CustomAppBarWidget() override;

    QString title() const;
    void setTitle(const QString& title);

    QLabel* titleLabel() const { return _title; }
    QToolButton* backButton() const { return _back; }
    QWidget* menuWidget() const { return _menuWidget; }

    // The arrow shows on the first page too: the bar's back action leads somewhere even with no
    // page under it (a screen opened from outside that goes to the dashboard).
    void setBackWithoutPageBelow(bool shown);

    QColor shadowColor() const { return _shadowColor; }
    void setShadowColor(const QColor& color);

    // The page gives the bar its full width: only the height counts.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateBackButton();
    void fitTitle();
    void pressBack();

    bool _isBackButtonExist;
    bool _backWithoutPageBelow = false;
    std::function<void()> _onBackPressed;
    QToolButton* _back = nullptr;
    QLabel* _title = nullptr;
    QWidget* _menu = nullptr;
    QWidget* _menuWidget = nullptr;
    QGraphicsDropShadowEffect* _shadow = nullptr;
    QColor _shadowColor;
};
