/*
 * Rejects every file without looking at it, giving the reason set at construction.
 */
#include "platform/code_signature.h"

QCoro::Task<SignatureVerdict> UnavailableCodeSignature::verify(QString filePath,
                                                               QString expectedPublisher) {
    Q_UNUSED(filePath);
    Q_UNUSED(expectedPublisher);
    co_return SignatureVerdict::rejected(_why);
}
