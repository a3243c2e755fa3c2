#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "features/print_template/domain/models/print_template_model.h"

class QVBoxLayout;

// What the section list does with the user's gestures; each gets the row's index.
struct SectionListActions final {
    std::function<void(int)> toggle;
    std::function<void(int)> cycleSize;
    // The row's old index and the drop position, counted in the list as it stood before the drag.
    std::function<void(int, int)> reorder;
};

// The sections of one model in their order: a drag handle, the check box, the label and the
// size chip per row. A drag starts at once from a handle, never from the rest of the row.
class SectionReorderList final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SectionReorderList)

public:
    SectionReorderList(QList<PrintSectionDef> sections, SectionListActions actions,
                       QWidget* parent = nullptr);
    ~SectionReorderList() override;

    // The letter of a size level's chip; a level outside 1..3 shows as the nearest.
    static QString chipLetter(int sizeLevel);
    static QString chipTooltip(int sizeLevel);
    // Where a row dropped at y lands: the number of rows whose middle lies above y.
    int dropPositionAt(int y) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* row(const PrintSectionDef& section, int index);

    QList<PrintSectionDef> _sections;
    SectionListActions _actions;
    QVBoxLayout* _column = nullptr;
    QList<QWidget*> _rows;
    int _dragging = -1;
};
