#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/notification/domain/models/notification_model.h"

class QLabel;

// A notification shown whole: its picture (when it has one) above its title and description.
class NotificationDialogWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotificationDialogWidget)

public:
    static constexpr int pictureHeight = 150;
    static inline const QString placeholder =
        QStringLiteral("assets/image/notification_placeholder.jpg");

    // imageAddress: the picture's full address, empty when the notification has none.
    NotificationDialogWidget(const NotificationModel& notification, const QString& imageAddress,
                             QWidget* parent = nullptr);
    ~NotificationDialogWidget() override;

    QSize sizeHint() const override;

    // Opens the dialog over the current page and answers when it has closed.
    static QCoro::Task<> open(NotificationModel notification, QString imageAddress);
};
