/*
 * Keeps the registration form's state on the controller and hands it to the service as one
 * submission. Simple setters store a value and notify at once. The join-us part lives in two
 * parallel lists that setJoinUsPageData builds together, so one index names both a field and its
 * holder; until it has run, the join-us setters find no holder and change nothing.
 * collectJoinUsData sends nothing itself: registerRestaurant takes the body and documents as
 * arguments and adds only the two image slots.
 */
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/services/auth_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "interface/server_config.h"

QCoro::Task<> AuthController::pickImageForRegistration(bool isLogo) {
    std::optional<QString> picked = co_await _service.pickImageFromGallery();
    (isLogo ? _logoFile : _coverFile) = std::move(picked);
    notify();
}

void AuthController::storeStatusChange(double value, bool willUpdate) {
    _storeStatus = value;
    if (willUpdate) notify();
}

void AuthController::minTimeChange(const QString& time) {
    _storeMinTime = time;
    notify();
}

void AuthController::maxTimeChange(const QString& time) {
    _storeMaxTime = time;
    notify();
}

void AuthController::timeUnitChange(const QString& unit) {
    _storeTimeUnit = unit;
    notify();
}

void AuthController::showHidePass() {
    _showPassRules = !_showPassRules;
    notify();
}

void AuthController::validPassCheck(const QString& password) {
    _passwordRules = PasswordRules::of(password);
    notify();
}

QCoro::Task<> AuthController::registerRestaurant(FormFields body, QStringList documents,
                                                 QStringList documentFieldNames) {
    setLoading(true);
    // The service takes the field names first and the paths second, the reverse of this method's
    // own parameters. Both are string lists, so the compiler would not notice a swap.
    const QList<MultipartDocument> parts =
        _service.prepareMultipartDocuments(documentFieldNames, documents);
    co_await _service.registerRestaurant(std::move(body), _logoFile, _coverFile, parts);
    setLoading(false);
}

// Both lists are emptied before the configuration is consulted, so a missing configuration leaves
// zero fields, and a second call discards whatever was entered before.
void AuthController::setJoinUsPageData() {
    _joinUsFields = QList<JoinUsField>();
    _joinUsValues = QList<JoinUsValue>();
    const ConfigModel* config = ServerConfig::current();
    if (!config || !config->restaurantAdditionalJoinUsPageData ||
        !config->restaurantAdditionalJoinUsPageData->data)
        return;
    for (const JoinUsField& field : *config->restaurantAdditionalJoinUsPageData->data) {
        _joinUsFields->append(field);
        _joinUsValues->append(JoinUsValue::emptyFor(field));
    }
}

// Null before the lists exist, for an index out of range, or when the holder is of another kind,
// so a date sent to a text field is dropped. The pointer leads into the list and must not be kept
// across a rebuild or a co_await.
JoinUsValue* AuthController::joinUsValueAt(int field, JoinUsValue::Kind kind) {
    if (!_joinUsValues || field < 0 || field >= _joinUsValues->size()) return nullptr;
    JoinUsValue& value = (*_joinUsValues)[field];
    return value.kind == kind ? &value : nullptr;
}

void AuthController::setAdditionalText(int field, const QString& text) {
    // Typing redraws nothing, so it does not notify: a rebuild would reset the field being typed
    // in.
    if (JoinUsValue* value = joinUsValueAt(field, JoinUsValue::Kind::text)) value->text = text;
}

void AuthController::setAdditionalDate(int field, const QString& date) {
    if (JoinUsValue* value = joinUsValueAt(field, JoinUsValue::Kind::date)) value->date = date;
    notify();
}

void AuthController::setAdditionalCheckData(int field, int option, const QString& text) {
    JoinUsValue* value = joinUsValueAt(field, JoinUsValue::Kind::checkBox);
    if (value && option >= 0 && option < value->checks.size()) {
        std::optional<QString>& check = value->checks[option];
        // The same text twice is a toggle: "A" on an unticked option stores "A", and "A" again
        // clears it. A different text replaces the stored one.
        if (check == text)
            check.reset();
        else
            check = text;
    }
    notify();
}

QCoro::Task<> AuthController::pickFile(int field, std::optional<MediaData> mediaData) {
    const std::optional<QString> picked = co_await _service.picFile(std::move(mediaData));
    // The holder is looked up after the wait because the lists may have been rebuilt while the
    // picker was open. A cancelled pick adds nothing.
    if (picked)
        if (JoinUsValue* value = joinUsValueAt(field, JoinUsValue::Kind::file))
            value->files.append(*picked);
    notify();
}

void AuthController::removeAdditionalFile(int field, int file) {
    JoinUsValue* value = joinUsValueAt(field, JoinUsValue::Kind::file);
    if (value && file >= 0 && file < value->files.size()) value->files.removeAt(file);
    notify();
}

JoinUsCollection AuthController::collectJoinUsData() const {
    JoinUsCollection collected = JoinUsCollection::collect(
        _joinUsFields.value_or(QList<JoinUsField>()), _joinUsValues.value_or(QList<JoinUsValue>()));
    if (collected.stopped) showCustomSnackBar(collected.message);
    return collected;
}
