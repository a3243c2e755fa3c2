#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "features/reports/widgets/report_filter_widgets.h"

class DespesaReportController;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class ReportFilterHeader;
class ThemeRoleColors;

// The expense report's filters: the search, the "Filtros" header with the number of filters in
// use, and, open, the period chip (greyed while sessions replace the period), the session chip
// and the kinds' button with its dropdown. It follows the controller; every control calls it.
class ExpenseFilterPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExpenseFilterPanel)

public:
    ExpenseFilterPanel(DespesaReportController& controller, std::function<void()> pickPeriod,
                       std::function<void()> pickSessions, QWidget* parent = nullptr);
    ~ExpenseFilterPanel() override;

    bool isOpen() const { return _open; }
    void toggleOpen();
    // Follows the controller: the chips, the kinds' button, the badge and an open dropdown.
    void refresh();
    QLineEdit* searchField() const { return _search; }
    ReportFilterDropdown* openDropdown() const { return _dropdown; }
    ReportFilterGroup kindGroup() const;

private:
    QWidget* buildSearch();
    QPushButton* buildChip(const char* name, const QString& glyph, QLabel** text);
    void submitSearch();
    void styleChip(QPushButton* chip, bool filled);

    DespesaReportController& _controller;
    std::function<void()> _pickPeriod;
    std::function<void()> _pickSessions;
    std::unique_ptr<ThemeRoleColors> _colors;
    bool _open = false;
    QLineEdit* _search = nullptr;
    QToolButton* _searchAction = nullptr;
    ReportFilterHeader* _header = nullptr;
    QWidget* _filters = nullptr;
    QPushButton* _periodChip = nullptr;
    QLabel* _periodText = nullptr;
    QPushButton* _sessionChip = nullptr;
    QLabel* _sessionText = nullptr;
    QToolButton* _clearSessions = nullptr;
    ReportFilterButton* _kinds = nullptr;
    QPointer<ReportFilterDropdown> _dropdown;
};
