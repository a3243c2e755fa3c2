#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "features/reports/widgets/report_filter_widgets.h"

class OrderReportController;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TurningArrow;

// The order report's filters: the search, the "Filtros" header with the number of narrowed
// groups, and, open, the period chip and a button per filter group with its dropdown.
class OrderReportFilterPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderReportFilterPanel)

public:
    OrderReportFilterPanel(OrderReportController& controller, std::function<void()> pickPeriod,
                           QWidget* parent = nullptr);
    ~OrderReportFilterPanel() override;

    bool isOpen() const { return _open; }
    void toggleOpen();
    // Follows the controller: the chips, the buttons, the badge and an open dropdown.
    void refresh();
    QLineEdit* searchField() const { return _search; }
    ReportFilterDropdown* openDropdown() const { return _dropdown; }

    // The groups narrowed to fewer than all their values; the origins only while deliveries
    // are shown.
    static int activeFilterCount(const OrderReportController& controller);
    static QList<ReportFilterGroup> groups(OrderReportController& controller);

private:
    QWidget* buildSearch();
    QWidget* buildHeader();
    void submitSearch();
    void rebuildButtons();

    OrderReportController& _controller;
    std::function<void()> _pickPeriod;
    bool _open = false;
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
