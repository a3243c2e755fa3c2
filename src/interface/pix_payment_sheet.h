#pragma once

// The sheet with the PIX payment code of an amount and its QR, which the order board opens. The
// card-and-PIX feature registers it; the board stands below that feature and finds it here instead
// of including its widget.
class PixPaymentSheet {
public:
    virtual ~PixPaymentSheet() = default;
    virtual void showPixQrSheet(double amount) = 0;
};
