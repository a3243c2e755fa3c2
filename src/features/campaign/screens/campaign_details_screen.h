#pragma once

#include <QWidget>

#include "features/campaign/domain/models/campaign_model.h"

class CampaignController;
class QPushButton;

struct CampaignDetailsScreenDeps final {
    CampaignController* controller = nullptr;
    QString imageBase;
};

// One campaign as the list's card handed it over: its picture over the page, its days, daily
// hours and description, and the button that joins or leaves it after a question.
class CampaignDetailsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CampaignDetailsScreen)

public:
    CampaignDetailsScreen(CampaignDetailsScreenDeps deps, CampaignModel campaign,
                          QWidget* parent = nullptr);
    ~CampaignDetailsScreen() override;

    const CampaignModel& campaign() const { return _campaign; }
    QPushButton* actionButton() const { return _action; }

private:
    QWidget* buildCard(QWidget* parent);

    CampaignDetailsScreenDeps _deps;
    CampaignModel _campaign;
    QPushButton* _action = nullptr;
};
