#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// What is handed to the customer: a receipt, a fiscal summary, a fiscal XML.
struct ShareRequest final {
    QString text;
    // The share's title, as a phone's share sheet would put it on a message.
    QString subject;
    // The name offered when the text is saved as a file ("nfce_pedido_123.xml").
    QString fileName;
};

// The system's share sheet. A PC has none: the desktop's offers copying the text to the clipboard
// or saving it as a file; tests record what was shared.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Completes when the user has chosen (or closed it) and the choice is done.
    virtual QCoro::Task<> share(ShareRequest request) = 0;
};
