#pragma once

// The parts of a recorded multipart request, a line each: name=value, or name<file name> for a
// file.

#include <QString>
#include <QStringList>

#include "support/backend_double.h"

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
