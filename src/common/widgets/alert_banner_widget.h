#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;

// The card of an alarm's banner: an icon with a title, a line of text and the "ok" that silences
// the alarm. The widget covers the window as an overlay but takes input only on its card, so the
// screens below stay usable.
class AlertBannerWidget : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AlertBannerWidget)

public:
    static constexpr int cardWidth = 320;
    static constexpr int cardPadding = 20;
    static constexpr int rightMargin = 24;

    enum class Corner { bottomRight, topRight };

    struct Content {
        QString icon;
        // A colour of the theme's palette for the icon, or a fixed one when given.
        QString iconColor;
        QString title;
        QString line;
        Corner corner = Corner::bottomRight;
        // From the window's edge on that corner's side.
        int verticalMargin = 24;
    };

    AlertBannerWidget(const Content& content, std::function<void()> onOk,
                      QWidget* parent = nullptr);
    ~AlertBannerWidget() override;

    QFrame* card() const { return _card; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCard();

    Content _content;
    std::function<void()> _onOk;
    QFrame* _card = nullptr;
};
