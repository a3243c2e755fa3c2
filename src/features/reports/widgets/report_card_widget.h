#pragma once

#include <QColor>
#include <QWidget>

#include "features/reports/helpers/reports_hub_rules.h"

class QGraphicsDropShadowEffect;
class QLabel;

// One card of the reports hub: the report's picture on a tile of the accent colour and its title;
// a chevron that opens it, or in reorder mode the handle a drag starts from. The shadow's colour
// comes from the theme through the role; a card being dragged is drawn lifted.
class ReportCardWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportCardWidget)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)

public:
    ReportCardWidget(ReportDef definition, bool reordering, QWidget* parent = nullptr);
    ~ReportCardWidget() override;

    const ReportDef& definition() const { return _definition; }
    // Only in reorder mode.
    QWidget* dragHandle() const { return _handle; }
    void setLifted(bool lifted);

    QColor shadowColor() const;
    void setShadowColor(const QColor& color);

    // The card pictures are drawn from the icon font: the asset names which glyph.
    static QString glyphFor(const QString& icon);

Q_SIGNALS:
    void tapped(const QString& route);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ReportDef _definition;
    bool _reordering;
    QGraphicsDropShadowEffect* _shadow = nullptr;
    QWidget* _handle = nullptr;
};
