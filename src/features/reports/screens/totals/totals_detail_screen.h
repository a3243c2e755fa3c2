#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class EntityGridView;
class PullToRefresh;
class QLabel;
class QStackedWidget;
class QTabBar;
class TotalsDetailController;
class TotalsDetailHeader;
class TotalsRecordModel;

// The employee the overall summary's card was tapped for.
struct TotalsDetailEmployee final {
    QString name;
    QString roleName;
};

// One employee's commission and service-fee records of the overall summary's period, in two
// tabs with their counts, under a header that sums them by status (voided in no sum). Read-only.
class TotalsDetailScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TotalsDetailScreen)

public:
    enum Tab { commissionsTab, feesTab };

    // Takes the controller (this opening's employee and period) over.
    TotalsDetailScreen(TotalsDetailController* controller, TotalsDetailEmployee employee,
                       QWidget* parent = nullptr);
    ~TotalsDetailScreen() override;

    // Whether the spinner stands in place of the header and the tabs.
    bool isLoading() const;
    const TotalsDetailController& controller() const { return *_controller; }
    QTabBar* tabs() const { return _tabs; }
    // The tab's count badge: hidden when its list is empty.
    QLabel* badge(Tab tab) const { return _badges[tab]; }
    EntityGridView* list(Tab tab) const { return _lists[tab]; }
    const TotalsRecordModel& records(Tab tab) const { return *_models[tab]; }
    // The tab's empty message, shown in place of its list.
    QWidget* emptyState(Tab tab) const { return _empties[tab]; }

private:
    QWidget* buildContent(QWidget* parent);
    void addTab(Tab tab, const QString& title, const QString& glyph, QRgb colour);
    QWidget* buildTabPage(Tab tab, QRgb colour, const QString& glyph, const QString& empty,
                          QWidget* parent);
    void rebuild();

    TotalsDetailController* _controller;
    TotalsDetailEmployee _employee;
    QStackedWidget* _body = nullptr;
    TotalsDetailHeader* _header = nullptr;
    QTabBar* _tabs = nullptr;
    QStackedWidget* _pages = nullptr;
    PullToRefresh* _pull = nullptr;
    QLabel* _badges[2] = {};
    TotalsRecordModel* _models[2] = {};
    EntityGridView* _lists[2] = {};
    QWidget* _empties[2] = {};
    QStackedWidget* _tabBodies[2] = {};
};
