#pragma once

#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

#include "common/controller.h"
#include "support/backend_double.h"
#include "support/event_loop.h"

// The parts of a recorded multipart request, a line each: name=value, or name<file name> for a
// file.
inline QStringList dump(const RecordedRequest& request) {
    QStringList out;
    for (const RecordedPart& part : request.parts) {
        out.append(part.isFile ? part.name + QStringLiteral("<") + part.fileName + u'>'
                               : part.name + u'=' + QString::fromUtf8(part.bytes));
    }
    return out;
}

inline const QString listPath = QStringLiteral("/api/v1/vendor/get-products-list");
inline const QString barcodePath = QStringLiteral("/api/v1/vendor/product/by-barcode");
inline const QString storePath = QStringLiteral("/api/v1/vendor/product/store");
inline const QString updatePath = QStringLiteral("/api/v1/vendor/product/update");
inline const QString businessPath = QStringLiteral("/api/v1/vendor/update-business-setup");

// The number of rebuilds a controller asks for while the step and the events after it run.
inline int rebuildsOf(Controller& controller, const std::function<void()>& step) {
    EventLoop::runQueued();
    QSignalSpy spy(&controller, &Controller::changed);
    step();
    EventLoop::runQueued();
    return static_cast<int>(spy.size());
}
