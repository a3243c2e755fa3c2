#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include "features/reports/helpers/reports_hub_rules.h"

class QLabel;
class QToolButton;
class ReportCardColumn;
class ReportsHubController;

// The reports hub: a card for each report the user may open, in the user's own order, which a
// drag in reorder mode changes and every drop saves. The fiscal card shows only once the
// restaurant is known to have issued outgoing documents.
class ReportsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportsScreen)

public:
    explicit ReportsScreen(ReportsHubController& hub, QWidget* parent = nullptr);
    ~ReportsScreen() override;

    bool isReordering() const { return _reordering; }
    void toggleReordering();
    // Every card's key in display order, the hidden ones included.
    const QStringList& order() const { return _order; }
    QStringList visibleKeys() const;
    ReportCardColumn* column() const { return _column; }

    // A drop in the visible list, as the list reports it; the new order is saved at once.
    void reorder(int oldIndex, int newIndex);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    ReportsHubController& _hub;
    QList<ReportDef> _defs;
    QStringList _order;
    bool _reordering = false;
    bool _shownOnce = false;
    QToolButton* _modeButton = nullptr;
    QLabel* _hint = nullptr;
    ReportCardColumn* _column = nullptr;
};
