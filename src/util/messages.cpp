#include "util/messages.h"

#include <QFile>

#include <stdexcept>

#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

struct State {
    TranslationTable table;
    AppLocale locale = Messages::fallbackLocale();
};

State& state() {
    static State s;
    return s;
}

QString languagePart(const QString& localeKey) {
    const auto cut = localeKey.indexOf(QLatin1Char('_'));
    return cut < 0 ? localeKey : localeKey.left(cut);
}

QString textForm(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return json::toText(value);
}

}  // namespace

AppLocale Messages::fallbackLocale() {
    const auto& first = AppConstants::languages().first();
    return {first.languageCode, first.countryCode};
}

void Messages::install(TranslationTable table) {
    state().table = std::move(table);
}

const TranslationTable& Messages::table() {
    return state().table;
}

void Messages::setLocale(const AppLocale& locale) {
    state().locale = locale;
}

AppLocale Messages::locale() {
    return state().locale;
}

QString Messages::text(const QString& key) {
    return lookup(state().table, state().locale, fallbackLocale(), key);
}

QString Messages::lookup(const TranslationTable& table, const AppLocale& locale,
                         const AppLocale& fallback, const QString& key) {
    const auto own = table.constFind(locale.key());
    if (own != table.constEnd() && own->contains(key)) return own->value(key);

    const QString language = languagePart(locale.languageCode);
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        if (languagePart(it.key()) == language && it->contains(key)) return it->value(key);
    }

    const auto fallbackTable = table.constFind(fallback.key());
    if (fallbackTable != table.constEnd() && fallbackTable->contains(key))
        return fallbackTable->value(key);

    const auto bare = table.constFind(fallback.languageCode);
    if (bare != table.constEnd() && bare->contains(key)) return bare->value(key);

    return key;
}

TranslationTable Messages::loadTable() {
    return loadTable(AppAssets::baseDir());
}

TranslationTable Messages::loadTable(const QString& assetsBaseDir) {
    TranslationTable table;
    for (const auto& language : AppConstants::languages()) {
        const QString name =
            QStringLiteral("assets/language/") + language.languageCode + QStringLiteral(".json");
        QFile file(assetsBaseDir + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("translation asset missing: " + name.toStdString());
        const QByteArray bytes = file.readAll();
        const Json json =
            ::json::parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))
                .value_or(Json());
        if (!json.is_object())
            throw std::runtime_error("translation asset is not a JSON object: " +
                                     name.toStdString());
        QHash<QString, QString> texts;
        for (auto it = json.begin(); it != json.end(); ++it)
            texts.insert(QString::fromStdString(it.key()), textForm(it.value()));
        table.insert(AppLocale{language.languageCode, language.countryCode}.key(), texts);
    }
    return table;
}
