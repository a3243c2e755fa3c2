#pragma once

// The platform campaigns: their repository and service under their interfaces and
// CampaignController for its first lookup, which joins the busy sources of the shared dialogs.
// The ApiClient must be registered first.
void registerCampaign();
