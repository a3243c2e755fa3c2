#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The light primary tint of the catalogue's rows, link box and buttons while the pointer is over
// them, and the hand pointer over them: the widget takes the theme's tinted-box role while
// hovered and goes back to its own role after. A widget that is disabled shows neither.
class CatalogueHoverTint final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogueHoverTint)

public:
    // The tint is the widget's child and goes with it.
    static CatalogueHoverTint* install(QWidget* widget);
    ~CatalogueHoverTint() override;

    bool isHovered() const { return _hovered; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CatalogueHoverTint(QWidget* widget);
    void setHovered(bool hovered);

    QWidget* _widget;
    QString _ownRole;
    bool _hovered = false;
};
