#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/reports/controllers/report_paging.h"
#include "features/reports/domain/models/food_report_model.h"
#include "features/reports/domain/models/order_report_model.h"

class ReportServiceInterface;

// The campaign and the food reports: the period they share, and each report's pages loaded so
// far with its paging. It lives for the process; each opening of either report starts both on
// the last 30 days again.
class ReportController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportController)

public:
    // How far back a report starts: 30 days, to the second.
    static constexpr qint64 periodSeconds = 30LL * 24 * 60 * 60;

    explicit ReportController(ReportServiceInterface& service, QObject* parent = nullptr);
    ~ReportController() override;

    // "yyyy-MM-dd"
    const QString& from() const { return _from; }
    const QString& to() const { return _to; }

    int campaignOffset() const { return _campaign.offset(); }
    const QStringList& campaignOffsetList() const { return _campaign.offsetList(); }
    std::optional<qint64> campaignPageSize() const { return _campaign.totalSize(); }
    bool campaignPaginate() const { return _campaign.paginate(); }
    // Absent while the first page of the period is loading.
    const std::optional<QList<Orders>>& campaignOrders() const { return _campaignOrders; }

    int foodOffset() const { return _food.offset(); }
    const QStringList& foodOffsetList() const { return _food.offsetList(); }
    std::optional<qint64> foodPageSize() const { return _food.totalSize(); }
    bool foodPaginate() const { return _food.paginate(); }
    const std::optional<QList<Foods>>& foods() const { return _foods; }
    // The earnings curve of every page loaded, one after the other.
    const QStringList& foodLabels() const { return _foodLabels; }
    const QList<double>& foodEarnings() const { return _foodEarnings; }
    std::optional<double> earningAvg() const { return _earningAvg; }
    const std::optional<QString>& avgType() const { return _avgType; }

    // From 30 days before now to today, by the program's clock.
    void initSetDate();

    // One page; offset is the page as text, "1" starting the report's list over.
    QCoro::Task<> getCampaignReportList(QString from, QString offset, QString to);
    QCoro::Task<> getFoodReportList(QString from, QString offset, QString to);

    void showCampaignBottomLoader();
    void showFoodBottomLoader();

    // The period's first and last day; the report's page 1 of it is loaded.
    void setCampaignDateRange(QDate start, QDate end);
    void setFoodDateRange(QDate start, QDate end);

    // The list scrolled to its very end: the next page, when there is one and none is loading.
    void loadNextCampaignPage();
    void loadNextFoodPage();

private:
    void setRange(QDate start, QDate end);
    void takeFoodPage(const FoodReportModel& page, bool first);

    ReportServiceInterface& _service;
    QString _from;
    QString _to;
    ReportPaging _campaign;
    std::optional<QList<Orders>> _campaignOrders;
    ReportPaging _food;
    std::optional<QList<Foods>> _foods;
    QStringList _foodLabels;
    QList<double> _foodEarnings;
    std::optional<double> _earningAvg;
    std::optional<QString> _avgType;
};
