#pragma once

#include <QList>

#include "platform/share_sheet.h"

// Records every share as the customer would have received it.
class FakeShareSheet final : public ShareSheet {
public:
    QCoro::Task<> share(ShareRequest request) override {
        shared.append(std::move(request));
        co_return;
    }

    QList<ShareRequest> shared;
};
