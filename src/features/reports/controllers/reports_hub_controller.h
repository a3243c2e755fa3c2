#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"

class FiscalReportServiceInterface;
class ReportsOrderRepository;

// Who is asking, as the registration reads it from the sign-in and the profile.
struct ReportsHubDeps final {
    std::function<FiscalReportServiceInterface*()> fiscal;
    std::function<std::optional<qint64>()> profileId;
    std::function<QString()> userToken;
    std::function<bool()> restrictedViewer;
};

// What the reports hub keeps beyond one visit: whether the restaurant has issued outgoing fiscal
// documents (asked once and kept for the process once answered), and each user's card order on
// this PC. The cards and the reorder mode are the screen's own.
class ReportsHubController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportsHubController)

public:
    // Outgoing documents are counted from this day.
    static inline const QDate fiscalCheckStart = QDate(2025, 1, 1);

    ReportsHubController(ReportsOrderRepository& orders, ReportsHubDeps deps,
                         QObject* parent = nullptr);
    ~ReportsHubController() override;

    // None until a check has been answered.
    std::optional<bool> hasFiscalDocs() const { return _hasFiscalDocs; }
    bool isRestrictedViewer() const;

    // Asks the back end unless an earlier check was answered or one is under way. A check that
    // gets no answer or fails keeps nothing, so the next opening of the hub asks again.
    QCoro::Task<> checkFiscalDocs();

    // "reports_order_v1_" and the user's suffix.
    QString orderKey() const;
    // The user's stored order merged with the cards there are; the default order when none is
    // stored or it cannot be read.
    QStringList storedOrder() const;
    // Written at once; a failure is ignored (the hub keeps the order it shows).
    void saveOrder(const QStringList& order);

private:
    ReportsOrderRepository& _orders;
    ReportsHubDeps _deps;
    std::optional<bool> _hasFiscalDocs;
    bool _checking = false;
};
