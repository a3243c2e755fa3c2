#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/fiscal/models/ncm_invalid_product_model.h"

class NcmVerificationServiceInterface;

// The products lacking fiscal codes, the ones the user picked to fix, and whether the list is
// loading. An update writes what it applied into the held product, so the list shows it without
// being fetched again.
class NcmVerificationController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NcmVerificationController)

public:
    explicit NcmVerificationController(NcmVerificationServiceInterface& service,
                                       QObject* parent = nullptr);
    ~NcmVerificationController() override;

    // None before the first answer and after a failed one.
    const std::optional<QList<NcmInvalidProductModel>>& products() const { return _products; }
    const QSet<qint64>& selected() const { return _selected; }
    bool isSelected(qint64 id) const { return _selected.contains(id); }
    bool isLoading() const { return _loading; }

    QCoro::Task<> getInvalidProducts();
    void toggleSelect(qint64 id);
    // All of them selected: unselects them; otherwise selects them all.
    void toggleSelectAll(const QList<qint64>& ids);
    QCoro::Task<bool> applyCodesToOne(qint64 id, std::optional<QString> ncm,
                                      std::optional<QString> cfop, std::optional<QString> csosn);

private:
    NcmVerificationServiceInterface& _service;
    std::optional<QList<NcmInvalidProductModel>> _products;
    QSet<qint64> _selected;
    bool _loading = false;
    // Of two list loads that overlap, only the latest one's answer is kept.
    quint64 _loadNumber = 0;
};
