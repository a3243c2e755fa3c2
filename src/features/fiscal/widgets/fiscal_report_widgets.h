#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

// The small controls of the fiscal documents' pages. Their colours are the documents' own (the
// report's accent, the status colours), painted over the theme's surfaces.
namespace FiscalDocumentWidgets {

// Text in a colour on a pill of that colour: 10 % fill and a 30 % edge, or, filled, 12 % fill
// and no edge.
class Pill final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Pill)

public:
    Pill(const QString& text, const QColor& color, int pixelSize = 10, bool edged = true,
         QWidget* parent = nullptr);
    ~Pill() override;
    void set(const QString& text, const QColor& color);
    QString text() const { return _text; }
    QColor color() const { return _color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
    QColor _color;
    int _pixelSize;
    bool _edged;
};

// A tappable chip: filled with the accent and white text when selected, an accent edge and text
// on a light accent when active, grey otherwise; an optional drop-down arrow.
class Chip final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Chip)

public:
    enum class Look { plain, selected, active };
    Chip(const QString& text, const QColor& accent, bool dropDown, QWidget* parent = nullptr);
    ~Chip() override;
    void setLook(Look look);
    Look look() const { return _look; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _accent;
    bool _dropDown;
    Look _look = Look::plain;
};

// A big icon over a line of hint text: what a list shows when it has nothing.
QWidget* emptyState(const QString& objectName, QLabel** text, QWidget* parent);

// One tile of a summary card on the accent: an icon, the value in bold, a small white label.
struct SummaryTile final {
    QString icon;
    QString value;
    QString label;
    QColor valueColor;
};

// The accent gradient with its tiles in one row of equal parts.
class SummaryCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SummaryCard)

public:
    SummaryCard(const QColor& accent, QWidget* parent = nullptr);
    ~SummaryCard() override;
    void setTiles(const QList<SummaryTile>& tiles);
    const QList<SummaryTile>& tiles() const { return _tiles; }
    QSize sizeHint() const override { return {600, 96}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _accent;
    QList<SummaryTile> _tiles;
};

}  // namespace FiscalDocumentWidgets
