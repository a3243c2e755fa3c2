#pragma once

#include <QWidget>

#include "features/campaign/domain/models/campaign_model.h"

class QPushButton;

// One campaign of the list: its picture, title, description, standing chip and first day. A tap
// on the card asks for the details, a tap on a chip that joins or leaves for that.
class CampaignWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CampaignWidget)

public:
    // imageBase: the configuration's campaign image address.
    CampaignWidget(CampaignModel campaign, const QString& imageBase, QWidget* parent = nullptr);
    ~CampaignWidget() override;

    const CampaignModel& campaign() const { return _campaign; }
    QPushButton* chip() const { return _chip; }

Q_SIGNALS:
    void tapped();
    void chipTapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CampaignModel _campaign;
    QPushButton* _chip = nullptr;
};
