#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QToolButton>

#include <optional>

// One item of the dashboard's bottom bar: its picture (an image asset tinted like the icon, or the
// icon's glyph when there is no image) above its label, one line cut with an ellipsis. The colours
// come from its role ("bottomNavItem" by default, with "selected"); the picture is drawn again
// whenever the text colour changes, so a theme or accent change recolours it too.
class BottomNavItemWidget final : public QToolButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BottomNavItemWidget)

public:
    static constexpr int pictureSide = 24;
    static constexpr int labelPixelSize = 10;

    BottomNavItemWidget(QString glyph, std::optional<QString> imageAsset, QString label,
                        bool isSelected = false, QWidget* parent = nullptr);
    ~BottomNavItemWidget() override;

    const QString& label() const { return _label; }
    bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    // Another role than the bar's (the customise screen's preview and grid).
    void setRole(const QString& role);

    // The picture of an item in one colour: the image tinted when it loads, else the glyph.
    static QPixmap picture(const std::optional<QString>& imageAsset, const QString& glyph,
                           const QColor& color, int side = pictureSide);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void tint();
    void fitLabel();

    QString _glyph;
    std::optional<QString> _imageAsset;
    QString _label;
    bool _selected = false;
    QColor _tint;
};
