#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

// The "Filtros" header of a report's filter panel: the filter icon, the title, a badge in the
// report's colour with the number of filters chosen (none while there are none) and an arrow
// that turns over while the panel is open. A tap anywhere on it opens or closes the panel.
//
// Its parts are named after the report: prefix + "FilterHeader" (the tap target), "FilterIcon",
// "FilterTitle", "FilterBadge".
class ReportFilterHeader final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportFilterHeader)

public:
    ReportFilterHeader(const QString& namePrefix, QColor accent, const QString& glyph,
                       std::function<void()> onTap, QWidget* parent = nullptr);
    ~ReportFilterHeader() override;

    // The arrow turns to the state.
    void setOpen(bool open);
    void setCount(int count);
    QLabel* badge() const { return _badge; }

private:
    class Arrow;

    QLabel* _badge = nullptr;
    Arrow* _arrow = nullptr;
};
