#pragma once

class DatePicker;
class PaymentController;
class ProfileController;
class ServerConfig;
class WalletGatewaySheet;

// What the wallet's screens are handed by their routes.
struct WalletScreenDeps final {
    PaymentController* payment = nullptr;
    // Null without a profile feature: the wallet then waits on its spinner.
    ProfileController* profile = nullptr;
    // Null without a configuration holder: no payout type, no gateways.
    const ServerConfig* config = nullptr;
    DatePicker* datePicker = nullptr;
    // Null: "pay_now" opens nothing.
    WalletGatewaySheet* gatewaySheet = nullptr;
};
