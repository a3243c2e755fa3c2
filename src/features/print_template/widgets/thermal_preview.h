#pragma once

#include <QList>
#include <QWidget>

#include <memory>
#include <vector>

#include "features/print_template/widgets/thermal_preview_lines.h"

class QPushButton;
class QScrollArea;
class QTextLayout;

// A strip of thermal paper with the sample lines in Courier, its width and column count fixed by
// the roll; its text keeps its size whatever the user's text scaling.
class ThermalPaper final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThermalPaper)

public:
    static constexpr int narrowWidth = 224;
    static constexpr int wideWidth = 312;

    explicit ThermalPaper(QWidget* parent = nullptr);
    ~ThermalPaper() override;

    void setContent(QList<PreviewLine> lines, int columns);
    const QList<PreviewLine>& lines() const { return _lines; }
    int columns() const { return _columns; }
    qreal paperWidth() const { return paperWidthFor(_columns); }

    // 224 for every count but 48, which has 312.
    static qreal paperWidthFor(int columns);
    // The size of one column's font at level 1: the inner width over the columns of a monospaced
    // font 0.52 em wide.
    static qreal baseFontSize(qreal paperWidth, int columns);
    // 1, 1.8 or 2.2 times the base, a level outside 1..3 taking the nearest.
    static qreal fontSizeFor(qreal paperWidth, int columns, int level);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();

    QList<PreviewLine> _lines;
    int _columns = 32;
    std::vector<std::unique_ptr<QTextLayout>> _layouts;
    std::vector<qreal> _tops;
    qreal _contentHeight = 0;
};

// The "Prévia" panel of an expanded template card: the paper selector and the paper. The chosen
// roll belongs to this panel only and starts at 58 mm whenever a panel is made.
class ThermalPreviewPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThermalPreviewPanel)

public:
    explicit ThermalPreviewPanel(PrintTemplateConfig model, QWidget* parent = nullptr);
    ~ThermalPreviewPanel() override;

    void setModel(PrintTemplateConfig model);
    int columns() const { return _columns; }
    void setColumns(int columns);
    ThermalPaper* paper() const { return _paper; }

private:
    QPushButton* paperButton(const QString& label, int columns);
    void refresh();

    PrintTemplateConfig _model;
    int _columns = 32;
    ThermalPaper* _paper = nullptr;
    QList<QPushButton*> _buttons;
};
