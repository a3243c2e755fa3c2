#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/delivery_fee/domain/models/delivery_fee_model.h"

class DeliveryFeeRepositoryInterface;

// The restaurant's neighbourhood fees: the list the fee screen shows (filtered by its last
// search), the whole table loaded once for the order screens, the fee of a typed address, and
// the changes made from the fee screen. Records are shared between the two lists, so a status
// switched in one shows in the other.
class DeliveryFeeController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryFeeController)

public:
    using FeePtr = std::shared_ptr<DeliveryFeeModel>;
    using FeeList = QList<FeePtr>;

    explicit DeliveryFeeController(DeliveryFeeRepositoryInterface& repository,
                                   QObject* parent = nullptr);
    ~DeliveryFeeController() override;

    // None until the first load.
    const std::optional<FeeList>& feeList() const { return _feeList; }
    // The last list loaded without a search, inactive fees included; none until loaded and after
    // every change, so that the next ensureLoaded reads the table again.
    const std::optional<FeeList>& allFees() const { return _allFees; }
    bool isLoading() const { return _isLoading; }
    // The last search; it lasts for the process.
    const QString& searchText() const { return _searchText; }

    // Without a search the last one is repeated.
    QCoro::Task<> getFeeList(std::optional<QString> search = std::nullopt);
    // Loads the whole table when it is not held. A failed load keeps nothing, so the next call
    // asks again.
    QCoro::Task<> ensureLoaded();
    // The active fee whose neighbourhood the address contains, the longest one winning and the
    // first of equally long ones; none without a loaded list. Loads nothing.
    FeePtr findFeeForAddress(const QString& address) const;
    // The active fees of the held table (the whole one, else the shown list) by neighbourhood in
    // lower case, for the order screens' picker.
    FeeList activeFeesByNeighborhood() const;

    QCoro::Task<DeliveryFeeSaveResult> addFee(QString neighborhood, double deliveryFee);
    QCoro::Task<DeliveryFeeSaveResult> updateFee(qint64 id, QString neighborhood,
                                                 double deliveryFee);
    QCoro::Task<bool> deleteFee(qint64 id);
    // Shows the new status at once and puts the old one back when the server refuses it. A fee
    // without an id is left alone.
    QCoro::Task<> toggleStatus(FeePtr fee);

    // The fee of an address among the given fees, by the rule of findFeeForAddress.
    static FeePtr matchAddress(const FeeList& fees, const QString& address);

private:
    void _setLoading(bool loading);
    // The table changed on the server: the next ensureLoaded reads it again.
    void _forgetTable() { _allFees.reset(); }

    DeliveryFeeRepositoryInterface& _repository;
    std::optional<FeeList> _feeList;
    std::optional<FeeList> _allFees;
    bool _isLoading = false;
    QString _searchText;
    quint64 _listLoads = 0;
};
