#pragma once

// "/privacy-policy" and "/terms-and-condition", with the texts of the server configuration.
void registerHtmlRoutes();
