#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/deliveryman/domain/models/delivery_man_list_model.h"
#include "features/deliveryman/domain/models/delivery_man_model.h"
#include "features/restaurant/domain/models/review_model.h"

class DeliverymanServiceInterface;

// The restaurant's own delivery men, shared by the courier list, the form, the details page and
// the order's assignment sheet: the records, the files picked for a save, the courier's reviews
// and suspension, who is free for an order, and the commands. Lives for the process, so what it
// holds survives from one visit of the screens to the next; the screens reset what starts fresh.
class DeliveryManController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryManController)

public:
    // The identity document kinds, in the form's order.
    static const QStringList& identityTypeList();

    explicit DeliveryManController(DeliverymanServiceInterface& service, QObject* parent = nullptr);
    ~DeliveryManController() override;

    // Absent until the first successful load.
    const std::optional<QList<DeliveryManModel>>& deliveryManList() const {
        return _deliveryManList;
    }
    // Absent while it loads, and after a failed load.
    const std::optional<QList<DeliveryManListModel>>& availableDeliveryManList() const {
        return _availableDeliveryManList;
    }
    // The reviews of the courier shown; absent while they load and after a failed load.
    const std::optional<QList<ReviewModel>>& reviewList() const { return _reviewList; }
    const std::optional<QString>& pickedImage() const { return _pickedImage; }
    const QStringList& pickedIdentities() const { return _pickedIdentities; }
    int identityTypeIndex() const { return _identityTypeIndex; }
    QString identityType() const { return identityTypeList().at(_identityTypeIndex); }
    bool isSuspended() const { return _isSuspended; }
    // A command is under way.
    bool isLoading() const { return _isLoading; }

    QCoro::Task<> getDeliveryManList();
    QCoro::Task<> getDeliveryManReviewList(qint64 id);
    QCoro::Task<> getAvailableDeliveryManList();

    // On success each closes the topmost view (the form, or the confirmation dialog), shows its
    // message and loads the list again; a failure closes nothing.
    QCoro::Task<bool> addDeliveryMan(DeliveryManModel deliveryMan, QString password, bool isAdd);
    QCoro::Task<bool> deleteDeliveryMan(qint64 id);
    // Sends status 1 while the courier shown is suspended, else 0; on success the flag turns.
    QCoro::Task<bool> toggleSuspensionDeliveryMan(qint64 id);
    // On success the order is selected again by its id and the topmost view (the assignment
    // sheet) is closed with true.
    QCoro::Task<bool> assignDeliveryMan(qint64 deliveryManId, qint64 orderId);

    // The type's place in identityTypeList(), 0 (passport) for any other text.
    void setIdentityTypeIndex(const QString& type, bool notify);
    // The details page's courier: suspended when his status is false. Tells nobody.
    void setSuspended(bool suspended) { _isSuspended = suspended; }
    // clear: forgets the picked photo and identity pictures and tells nobody. Otherwise asks the
    // image picker for the profile photo (isPhoto; no choice leaves none) or one more identity
    // picture (no choice adds none).
    QCoro::Task<> pickImage(bool isPhoto, bool clear);
    void removeIdentityImage(int index);

Q_SIGNALS:
    void isLoadingChanged(bool isLoading);
    // The server took the assignment; whoever shows the order fetches it again.
    void deliveryManAssigned(qint64 orderId);

private:
    void setLoading(bool loading);
    // Busy, send, and on success close the topmost view, show the message and reload the list.
    QCoro::Task<bool> runCommand(std::function<QCoro::Task<bool>()> call, QString message);

    DeliverymanServiceInterface& _service;
    std::optional<QList<DeliveryManModel>> _deliveryManList;
    std::optional<QList<DeliveryManListModel>> _availableDeliveryManList;
    std::optional<QList<ReviewModel>> _reviewList;
    std::optional<QString> _pickedImage;
    QStringList _pickedIdentities;
    int _identityTypeIndex = 0;
    bool _isSuspended = false;
    bool _isLoading = false;
};
