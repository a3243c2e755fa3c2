/*
 * Keeps the brightness and accent choices, builds a theme from them, and converts colours to and
 * from hexadecimal text. The constructor restores both choices from the store; each later change
 * updates the field, writes it to the store and ends in rebuild(), which replaces the theme before
 * it queues the notification. Listeners therefore find the new theme already in place.
 */
#include "common/controllers/theme_controller.h"

#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

ThemeController::ThemeController(PreferencesStore& store, QObject* parent)
    : Controller(parent), _store(store) {
    _darkTheme = _store.getBool(AppConstants::themeKey).value_or(false);
    // A missing accent leaves the default from the field's initialiser; a stored one is cut to its
    // low 32 bits, undoing the widening in setAccentColor().
    if (const auto argb = _store.getInt(AppConstants::themeAccentColorKey))
        _accentColor = QColor::fromRgba(QRgb(quint32(*argb)));
    rebuild();
}

ThemeController::~ThemeController() = default;

void ThemeController::toggleTheme() {
    _darkTheme = !_darkTheme;
    _store.setBool(AppConstants::themeKey, _darkTheme);
    rebuild();
}

void ThemeController::setAccentColor(const QColor& color) {
    _accentColor = color;
    // The 32-bit ARGB value, alpha included, as an unsigned number.
    _store.setInt(AppConstants::themeAccentColorKey, qint64(quint32(color.rgba())));
    rebuild();
}

AppTheme ThemeController::defaultTheme() {
    return buildLightTheme(defaultAccentColor);
}

void ThemeController::rebuild() {
    _theme = _darkTheme ? buildDarkTheme(_accentColor) : buildLightTheme(_accentColor);
    notify();
}

const QList<QColor>& ThemeController::accentColors() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<QColor> colors{
        QColor(0x3A, 0xA8, 0x43), QColor(0x21, 0x96, 0xF3), QColor(0x3F, 0x51, 0xB5),
        QColor(0x7C, 0x4D, 0xFF), QColor(0xE5, 0x39, 0x35), QColor(0xEF, 0x78, 0x22),
        QColor(0xEC, 0x40, 0x7A), QColor(0x00, 0x89, 0x7B), QColor(0x6D, 0x4C, 0x41),
    };
    return colors;
}

std::optional<QColor> colorFromHex(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    QString digits = text;
    digits.remove(QLatin1Char('#'));
    if (digits.isEmpty()) return std::nullopt;
    // Only hexadecimal digits: toULongLong alone would accept a sign or a "0x" prefix.
    for (const QChar c : digits) {
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                         (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!hex) return std::nullopt;
    }
    // The text must read as a 64-bit integer; of that, the 32-bit colour keeps the low bytes only.
    qsizetype firstSignificant = 0;
    // Stops before the last digit, so "000" becomes "0" and not an empty text.
    while (firstSignificant < digits.size() - 1 && digits[firstSignificant] == QLatin1Char('0'))
        ++firstSignificant;
    const QString significant = digits.mid(firstSignificant);
    // The limit is the signed 64-bit maximum: "7FFFFFFFFFFFFFFF" passes, "8000000000000000" does
    // not.
    if (significant.size() > 16 || (significant.size() == 16 && significant[0].toLatin1() > '7'))
        return std::nullopt;
    // For example "123456789A" keeps "3456789A", and the forced alpha byte below turns that into
    // 0xFF56789A.
    digits = significant.right(8);
    bool ok = false;
    const quint32 value = digits.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return QColor::fromRgba(QRgb(value | 0xFF000000u));
}

QString colorToHex(const QColor& color) {
    const quint32 argb = color.rgba();
    // Padding to six digits keeps leading zeros: red 0, green 0xA8, blue 0x43 gives "#00A843".
    return QLatin1Char('#') +
           QStringLiteral("%1").arg(argb & 0x00FFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}
