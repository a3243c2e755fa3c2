#pragma once

#include <QWidget>

#include "features/payment/controllers/pinpdv_presale_queue.h"

class PinpdvController;
class QVBoxLayout;

// "Pré-vendas pendentes": the card-terminal queue, read-only.
class PinpdvPresaleQueueScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PinpdvPresaleQueueScreen)

public:
    explicit PinpdvPresaleQueueScreen(PinpdvController& terminal, PresaleQueueOptions options = {},
                                      QWidget* parent = nullptr);

    PinpdvPresaleQueue& queue() { return _queue; }

private:
    void redraw();
    QWidget* tile(const Json& presale, QWidget* parent) const;

    PinpdvPresaleQueue _queue;
    QVBoxLayout* _body = nullptr;
};

// Opens the queue as a page.
void openPinpdvPresaleQueue();
