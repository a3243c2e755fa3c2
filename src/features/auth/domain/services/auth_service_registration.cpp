/*
 * Holds the part of the sign-in service that serves restaurant registration: picking files,
 * pairing documents with field names and sending the form. Both pickers end in one shared size
 * check, so a path that comes back is within the limit. Sending goes through the repository, and a
 * successful answer also moves the app to the sign-in screen.
 */
#include <QFileInfo>

#include "features/auth/domain/models/join_us_collection.h"
#include "features/auth/domain/repositories/auth_repository_interface.h"
#include "features/auth/domain/services/auth_service.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "platform/document_picker.h"
#include "platform/image_picker.h"
#include "util/messages.h"

namespace {

// Decimal bytes, and inclusive: a file of 2,000,000 bytes passes and one of 2,000,001 is refused.
constexpr qint64 maxUploadBytes = 2'000'000;

// A file the server would refuse for its size is refused here, with the reason.
std::optional<QString> withinUploadLimit(std::optional<QString> path) {
    // Nothing picked passes through without a message, so cancelling stays silent.
    if (!path) return std::nullopt;
    if (QFileInfo(*path).size() > maxUploadBytes) {
        showCustomSnackBar(Messages::text(QStringLiteral("please_upload_lower_size_file")));
        return std::nullopt;
    }
    return path;
}

}  // namespace

QCoro::Task<std::optional<QString>> AuthService::pickImageFromGallery() {
    ImagePicker* picker = Get::tryFind<ImagePicker>();
    // With no picker registered, the result is the same as a cancelled pick.
    if (!picker) co_return std::nullopt;
    co_return withinUploadLimit(co_await picker->pickImage(ImageSource::gallery));
}

QCoro::Task<std::optional<QString>> AuthService::picFile(std::optional<MediaData> mediaData) {
    DocumentPicker* picker = Get::tryFind<DocumentPicker>();
    if (!picker) co_return std::nullopt;
    std::optional<QString> picked = co_await picker->pickDocument(allowedExtensions(mediaData));
    // An empty path counts as no pick. Left in place, it would have size 0, pass the limit and
    // reach the caller as a chosen file.
    if (picked && picked->isEmpty()) picked.reset();
    co_return withinUploadLimit(std::move(picked));
}

QList<MultipartDocument> AuthService::prepareMultipartDocuments(
    const QStringList& documentFieldNames, const QStringList& documents) const {
    QList<MultipartDocument> out;
    // Pairs the lists by index and stops at the shorter one: two names with three documents give
    // two parts.
    for (qsizetype i = 0; i < documents.size() && i < documentFieldNames.size(); ++i)
        out.append({QStringLiteral("additional_documents[") + documentFieldNames[i] +
                        QStringLiteral("][]"),
                    documents[i]});
    return out;
}

QCoro::Task<Response> AuthService::registerRestaurant(FormFields body, std::optional<QString> logo,
                                                      std::optional<QString> cover,
                                                      QList<MultipartDocument> documents) {
    Response response = co_await _repository.registerRestaurant(
        std::move(body), std::move(logo), std::move(cover), std::move(documents));
    // Navigation is requested before the awaiting caller gets the response, so that caller should
    // not count on the registration screen still being there.
    if (response.isOkOrCreated()) Navigation::offAllNamed(RouteHelper::signIn);
    co_return response;
}
