/*
 * Declares the screen for the pending pre-sales, which owns its queue and fills a single body
 * layout from it through redraw() and tile().
 */
#pragma once

#include <QWidget>

#include <memory>

#include "features/payment/controllers/pinpdv_presale_queue.h"

class QVBoxLayout;

// "Pré-vendas pendentes": the card-terminal queue, read-only.
class PinpdvPresaleQueueScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PinpdvPresaleQueueScreen)

public:
    // The queue comes from the terminal's controller.
    explicit PinpdvPresaleQueueScreen(std::unique_ptr<PinpdvPresaleQueue> queue,
                                      QWidget* parent = nullptr);
    ~PinpdvPresaleQueueScreen() override;

    // Dereferenced without a check, so the queue must not be null. The reference must not be kept
    // beyond the screen's life.
    PinpdvPresaleQueue& queue() { return *_queue; }

private:
    void redraw();
    QWidget* tile(const Json& presale, QWidget* parent) const;

    std::unique_ptr<PinpdvPresaleQueue> _queue;
    QVBoxLayout* _body = nullptr;
};
