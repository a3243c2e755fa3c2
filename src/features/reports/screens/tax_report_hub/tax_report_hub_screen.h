#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class ReportHubCard;

// The fee reports a card of the hub opens.
enum class TaxReport { commission, serviceFee, totals, neighborhood };

// The entry to the fee and commission reports: four cards, each pushing its report. It holds no
// data and asks nothing.
class TaxReportHubScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaxReportHubScreen)

public:
    // `open` pushes the report's page.
    explicit TaxReportHubScreen(std::function<void(TaxReport)> open, QWidget* parent = nullptr);
    ~TaxReportHubScreen() override;

    // Top to bottom: commission, service fee, overall summary, neighbourhoods.
    const QList<ReportHubCard*>& cards() const { return _cards; }

private:
    std::function<void(TaxReport)> _open;
    QList<ReportHubCard*> _cards;
};
