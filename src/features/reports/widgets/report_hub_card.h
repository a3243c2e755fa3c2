#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QGraphicsDropShadowEffect;
class QLabel;

// One card of the fee reports' hub: the report's glyph on a disc of its colour, its title in
// that colour over a grey subtitle, and a chevron; a thin line around it and a shadow of its
// colour. While the pointer is over it, grey at 40 % lies over the theme's card colour. Its parts
// are "<name>Icon", "<name>Title", "<name>Subtitle" and "<name>Chevron".
class ReportHubCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportHubCard)

public:
    struct Face final {
        QString glyph;
        QRgb colour = 0;
        QString title;
        QString subtitle;
    };

    ReportHubCard(const QString& objectName, Face face, QWidget* parent = nullptr);
    ~ReportHubCard() override;

    const Face& face() const { return _face; }
    bool isHovered() const { return _hovered; }
    // The card's background now: the theme's card colour, greyed while hovered.
    QColor background() const;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    Face _face;
    bool _hovered = false;
    QGraphicsDropShadowEffect* _shadow = nullptr;
    QLabel* _icon = nullptr;
    QLabel* _title = nullptr;
    QLabel* _chevron = nullptr;
};
