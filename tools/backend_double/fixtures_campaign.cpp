/*
 * Fills the campaign double with six sample campaigns, numbered 1 to 6 in table order: joined ones
 * that are confirmed, and others that are pending, rejected or without a status.
 */
#include "fixtures.h"

#include "features/campaign/campaign_backend_double.h"

void installCampaignFixtures(BackendDouble& backend) {
    std::shared_ptr<CampaignBackendDouble::State> state = CampaignBackendDouble::install(backend);
    const struct {
        const char* title;
        // Empty for a campaign with no status at all, which is a different case from pending or
        // rejected.
        std::optional<const char*> status;
        bool joined;
    } table[] = {{"Festival de Pizza", "confirmed", true},
                 {"Semana do Hambúrguer", std::nullopt, false},
                 {"Frete Grátis de Natal", "rejected", false},
                 {"Almoço Executivo", "pending", false},
                 {"Black Friday do Delivery", std::nullopt, false},
                 {"Combo Família", "confirmed", true}};
    qint64 id = 1;
    for (const auto& row : table)
        state->campaigns.push_back(CampaignBackendDouble::campaign(
            id++, QString::fromUtf8(row.title), row.status, row.joined));
}
