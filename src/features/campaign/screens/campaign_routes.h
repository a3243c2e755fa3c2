/*
 * Declares the function that registers the campaign list and details routes.
 */
#pragma once

void registerCampaignRoutes();
