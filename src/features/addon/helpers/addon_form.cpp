/*
 * Turns an add-on into the starting texts of its edit sheet, and the typed texts back into an
 * add-on to send. Name inputs, tab labels and translations are matched by their position in the
 * form's language list. A save runs in two steps: prepare either sets an error key or fills the
 * add-on, then save shows that error or awaits the controller.
 */
#include "features/addon/helpers/addon_form.h"

#include "features/addon/controllers/addon_controller.h"
#include "features/restaurant/controllers/stock_type_choice.h"
#include "helper/alerts/snackbar.h"
#include "interface/server_config.h"
#include "util/messages.h"
#include "util/money_input_formatter.h"

namespace {

const QString addonNameKey = QStringLiteral("name");

// The add-on's first translation of its name into the language, when it carries a text.
std::optional<QString> addonNameIn(const AddOns& addon, const std::optional<QString>& locale) {
    // Without the locale check, a language lacking a key would match a translation lacking a
    // locale, since two empty optionals compare equal.
    if (!addon.translations || !locale) return std::nullopt;
    for (const Translation& t : *addon.translations) {
        // The first match ends the search even when it has no text; initialNames then falls back
        // to the add-on's own name.
        if (t.locale == locale && t.key == addonNameKey) return t.value;
    }
    return std::nullopt;
}

}  // namespace

AddonForm::AddonForm(std::optional<AddOns> addon, QList<Language> languages)
    : _addon(std::move(addon)), _languages(std::move(languages)) {
    if (_languages.isEmpty()) _languages.append(Language{});
}

QList<Language> AddonForm::configuredLanguages() {
    const ConfigModel* config = ServerConfig::current();
    if (!config || !config->language) return {};
    return *config->language;
}

QStringList AddonForm::tabLabels() const {
    QStringList labels;
    for (const Language& l : _languages) labels.append(l.value.value_or(QString()));
    return labels;
}

QStringList AddonForm::initialNames() const {
    QStringList names;
    for (const Language& language : _languages) {
        QString name = _addon ? _addon->name.value_or(QString()) : QString();
        if (_addon) {
            // With the name "Queijo" and only an "en" translation "Cheese", the languages pt and
            // en start as "Queijo" and "Cheese".
            if (std::optional<QString> translated = addonNameIn(*_addon, language.key))
                name = *translated;
        }
        names.append(name);
    }
    return names;
}

QString AddonForm::initialPrice() const {
    if (!_addon) return QString();
    return MoneyInputFormatter::format(_addon->price.value_or(0));
}

QString AddonForm::initialQuantity() const {
    // A stock of 0 starts blank, so a limited or daily add-on at 0 needs a number typed before
    // prepare lets it through.
    if (!_addon || !_addon->addonStock || *_addon->addonStock == 0) return QString();
    return QString::number(*_addon->addonStock);
}

int AddonForm::initialStockTypeIndex() const {
    return _addon ? stockTypeIndexOf(_addon->stockType) : 0;
}

void AddonForm::open(StockTypeChoice& stockTypes) const {
    stockTypes.setStockTypeIndex(initialStockTypeIndex(), false);
}

int AddonForm::stockTypeIndexOf(const std::optional<QString>& stockType) {
    // A missing stock type equals neither text and falls to 0, which stockTypeOf turns into
    // "unlimited".
    if (stockType == QStringLiteral("limited")) return 1;
    if (stockType == QStringLiteral("daily")) return 2;
    return 0;
}

QString AddonForm::stockTypeOf(int index) {
    switch (index) {
        case 1:
            return QStringLiteral("limited");
        case 2:
            return QStringLiteral("daily");
        default:
            return QStringLiteral("unlimited");
    }
}

bool AddonForm::isQuantityReadOnly(int stockTypeIndex) {
    return stockTypeIndex != 1 && stockTypeIndex != 2;
}

QString AddonForm::quantityHint(int stockTypeIndex) {
    return Messages::text(isQuantityReadOnly(stockTypeIndex) ? QStringLiteral("unlimited")
                                                             : QStringLiteral("addon_stock"));
}

QString AddonForm::buttonLabel() const {
    return Messages::text(isUpdate() ? QStringLiteral("update") : QStringLiteral("submit"));
}

AddonForm::Prepared AddonForm::prepare(const AddonFormInput& input) const {
    Prepared prepared;
    prepared.isUpdate = isUpdate();
    const QString mainName = input.names.isEmpty() ? QString() : input.names.first().trimmed();
    const QString price = input.price.trimmed();
    const QString quantityText = input.quantity.trimmed();
    bool quantityOk = false;
    // Text that is no base-10 integer, or is too large for 64 bits, counts as 0: "12" gives 12,
    // "1,5" gives 0.
    const qint64 readQuantity = quantityText.toLongLong(&quantityOk, 10);
    const qint64 quantity = quantityOk ? readQuantity : 0;
    const bool counted = !isQuantityReadOnly(input.stockTypeIndex);

    // The first failing check returns at once with the add-on still unfilled, so errorKey must be
    // looked at before the add-on is used.
    if (mainName.isEmpty()) {
        prepared.errorKey = QStringLiteral("enter_addon_name");
        return prepared;
    }
    if (price.isEmpty()) {
        prepared.errorKey = QStringLiteral("enter_addon_price");
        return prepared;
    }
    if (counted && quantityText.isEmpty()) {
        prepared.errorKey = QStringLiteral("enter_the_addon_stock");
        return prepared;
    }

    QList<Translation> translations;
    for (qsizetype i = 0; i < _languages.size(); ++i) {
        const Language& language = _languages.at(i);
        if (!language.key) continue;
        const QString own = i < input.names.size() ? input.names.at(i).trimmed() : QString();
        Translation t;
        t.locale = language.key;
        t.key = addonNameKey;
        // A blank language takes the main name: "Queijo" and "" for pt and en send "Queijo" under
        // both.
        t.value = own.isEmpty() ? mainName : own;
        translations.append(std::move(t));
    }

    AddOns& addon = prepared.addon;
    addon.id = _addon ? _addon->id : std::nullopt;
    addon.name = mainName;
    addon.price = MoneyInputFormatter::parse(price);
    addon.translations = std::move(translations);
    // A counted stock of 0 is a stock that has run out, not "no stock kept".
    if (quantity != 0 || counted) addon.addonStock = quantity;
    addon.stockType = stockTypeOf(input.stockTypeIndex);
    return prepared;
}

// Static, with the prepared values owned by the coroutine, so the form may be gone while the
// request runs. The controller has to stay alive until it ends.
QCoro::Task<bool> AddonForm::save(AddonController* controller, Prepared prepared) {
    if (prepared.errorKey) {
        showCustomSnackBar(Messages::text(*prepared.errorKey));
        co_return false;
    }
    if (!controller) co_return false;
    if (prepared.isUpdate) {
        co_await controller->updateAddon(std::move(prepared.addon));
    } else {
        co_await controller->addAddon(std::move(prepared.addon));
    }
    // Reached once the controller's call has finished, whatever its outcome, as no result of it is
    // read here.
    co_return true;
}
