#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/response.h"
#include "features/ifood/domain/models/ifood_catalog_job.h"

// The link to the iFood marketplace as the back end keeps it. Every request goes without the REST
// client's error report: the iFood screen says what failed in its own words, and the answer comes
// back whole (status code and body) for it to read.
class IfoodRepositoryInterface {
public:
    virtual ~IfoodRepositoryInterface() = default;

    virtual QCoro::Task<Response> getStatus() = 0;
    // name: none is sent as null.
    virtual QCoro::Task<Response> link(QString merchantId, std::optional<QString> name) = 0;
    virtual QCoro::Task<Response> unlink() = 0;
    virtual QCoro::Task<Response> saveAutoAccept(bool autoAccept) = 0;
    virtual QCoro::Task<Response> startCatalogJob(IfoodCatalogAction action) = 0;
    virtual QCoro::Task<Response> getCatalogJob(qint64 jobId) = 0;
    // The link state of the last status read, for the main menu; a store that cannot write is
    // passed over.
    virtual void rememberConnected(bool connected) = 0;
};
