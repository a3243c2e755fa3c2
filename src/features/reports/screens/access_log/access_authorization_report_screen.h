#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/access_control/domain/models/access_authorization_model.h"

class AccessAuthorizationListModel;
class CircularProgressWidget;
class CustomDropdownWidget;
class EntityGridView;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QToolButton;
class ReportFilterHeader;
class ReportPeriodButton;

// What the authorisation log reads, built in the reports' routes.
struct AccessAuthorizationReportDeps final {
    // The authorisations logged from the first day to the last, both "yyyy-MM-dd"; empty when
    // they cannot be had.
    std::function<QCoro::Task<QList<AccessAuthorizationModel>>(QString, QString)> loadAuthorizations;
    // An employee without the report module: only his own entries, and no export.
    std::function<bool()> restrictedViewer;
    // Whether a name is the signed-in employee's.
    std::function<bool(const QString&)> isOwnName;
};

// The supervisor authorisations logged in a period, narrowed by person and by action on this PC,
// exported to a PDF. It keeps its period, entries and filters itself; each visit starts on the
// current month up to now, without filters.
class AccessAuthorizationReportScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccessAuthorizationReportScreen)

public:
    explicit AccessAuthorizationReportScreen(AccessAuthorizationReportDeps deps,
                                             QWidget* parent = nullptr);
    ~AccessAuthorizationReportScreen() override;

    const QDateTime& from() const { return _from; }
    const QDateTime& to() const { return _to; }
    bool isLoading() const { return _loading; }
    bool isExporting() const { return _exporting; }
    bool isFilterPanelOpen() const { return _open; }
    const QList<AccessAuthorizationModel>& loadedRows() const { return _rows; }
    // The entries the viewer may see that pass the filters, in the back end's order.
    QList<AccessAuthorizationModel> filteredRows() const;
    const QStringList& userOptions() const { return _userOptions; }
    const QStringList& actionOptions() const { return _actionOptions; }
    const std::optional<QString>& chosenPerson() const { return _person; }
    const std::optional<QString>& chosenAction() const { return _action; }
    EntityGridView* list() const { return _list; }

    // Loads the period again; an answer to an earlier load that arrives later is dropped.
    QCoro::Task<> reload();
    // None clears the filter; nothing is asked of the back end.
    void choosePerson(std::optional<QString> person);
    void chooseAction(std::optional<QString> action);
    void toggleFilterPanel();
    QCoro::Task<> exportPdf();

private:
    QWidget* buildActions();
    QWidget* buildFilterBand();
    QWidget* buildBody();
    QCoro::Task<> pickDateRange();
    void rebuildDropdowns();
    void showState();

    AccessAuthorizationReportDeps _deps;
    QDateTime _from;
    QDateTime _to;
    bool _loading = true;
    bool _exporting = false;
    bool _open = false;
    QList<AccessAuthorizationModel> _rows;
    // The entries the viewer may see, their filter options, and what is chosen of them.
    QList<AccessAuthorizationModel> _visible;
    QStringList _userOptions;
    QStringList _actionOptions;
    std::optional<QString> _person;
    std::optional<QString> _action;
    int _generation = 0;
    QToolButton* _exportButton = nullptr;
    CircularProgressWidget* _exportSpinner = nullptr;
    ReportFilterHeader* _header = nullptr;
    QWidget* _filters = nullptr;
    ReportPeriodButton* _period = nullptr;
    QHBoxLayout* _dropdownRow = nullptr;
    CustomDropdownWidget* _userDropdown = nullptr;
    CustomDropdownWidget* _actionDropdown = nullptr;
    QStackedWidget* _body = nullptr;
    QLabel* _emptyText = nullptr;
    AccessAuthorizationListModel* _model = nullptr;
    EntityGridView* _list = nullptr;
};
