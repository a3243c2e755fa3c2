#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "features/reports/widgets/report_filter_widgets.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TurningArrow;

// What a report's filter panel shows and changes: its search, its period and its filter groups,
// each read afresh whenever the panel follows its report.
struct ReportFilterPanelSource final {
    // Before every control's object name ("orderReport" gives "orderReportSearch").
    QString namePrefix;
    QColor accent;
    QString searchHint;
    // The header's icon, and whether the header is tinted with the accent while the panel is open.
    QString filterGlyph;
    bool tintedWhileOpen = false;
    std::function<std::optional<QString>()> searchText;
    // None clears the search; the report reloads by itself.
    std::function<void(std::optional<QString>)> setSearchText;
    std::function<QString()> periodText;
    std::function<void()> pickPeriod;
    // The groups shown now, in their order: a group that only narrows another's rows is left out
    // while that value is not chosen.
    std::function<QList<ReportFilterGroup>()> groups;
};

// A report's filters: the search, the "Filtros" header with the number of narrowed groups, and,
// open, the period chip and a button per filter group with its dropdown.
class ReportFilterPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportFilterPanel)

public:
    explicit ReportFilterPanel(ReportFilterPanelSource source, QWidget* parent = nullptr);
    ~ReportFilterPanel() override;

    bool isOpen() const { return _open; }
    void toggleOpen();
    // Follows the report: the chips, the buttons, the badge and an open dropdown.
    void refresh();
    QLineEdit* searchField() const { return _search; }
    ReportFilterDropdown* openDropdown() const { return _dropdown; }

    // The groups narrowed to fewer than all their values.
    static int activeFilterCount(const QList<ReportFilterGroup>& groups);

private:
    QWidget* buildSearch();
    QWidget* buildHeader();
    QWidget* buildPeriodChip(QWidget* parent);
    QString name(const char* suffix) const;
    void submitSearch();
    void rebuildButtons(const QList<ReportFilterGroup>& groups);

    ReportFilterPanelSource _source;
    bool _open = false;
    QWidget* _header = nullptr;
    QLineEdit* _search = nullptr;
    QToolButton* _searchAction = nullptr;
    QLabel* _badge = nullptr;
    TurningArrow* _arrow = nullptr;
    QWidget* _filters = nullptr;
    QPushButton* _periodChip = nullptr;
    QLabel* _periodText = nullptr;
    QList<ReportFilterButton*> _buttons;
    QPointer<ReportFilterDropdown> _dropdown;
};
