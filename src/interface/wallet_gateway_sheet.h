#pragma once

// The sheet in which the wallet's collected cash is paid through one of the platform's gateways.
// The business feature, which owns it, registers it; the wallet opens it through this.
class WalletGatewaySheet {
public:
    virtual ~WalletGatewaySheet() = default;
    // Opens the sheet over the window, not awaited; its "select" starts the payment.
    virtual void showWalletGatewaySheet() = 0;
};
