#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

#include "common/controller.h"
#include "theme/app_theme.h"

class PreferencesStore;

// Dark or light, and the accent colour around which both themes are built, and the theme built
// from them. Both choices survive restarts through the preferences store; the theme is rebuilt
// with every change, before the notification that has the window apply it.
class ThemeController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemeController)

public:
    static inline const QColor defaultAccentColor = QColor(0x3A, 0xA8, 0x43);

    explicit ThemeController(PreferencesStore& store, QObject* parent = nullptr);
    ~ThemeController() override;

    bool darkTheme() const { return _darkTheme; }
    const QColor& accentColor() const { return _accentColor; }
    const AppTheme& theme() const { return _theme; }
    // What stands in while no controller is registered: the first start's theme, light around
    // the default accent colour.
    static AppTheme defaultTheme();

    void toggleTheme();
    void setAccentColor(const QColor& color);

    // The colours offered by the settings' colour sheet, in its order.
    static const QList<QColor>& accentColors();

private:
    void rebuild();

    PreferencesStore& _store;
    bool _darkTheme = false;
    QColor _accentColor = defaultAccentColor;
    AppTheme _theme;
};

// The server's "#RRGGBB" as an opaque colour; none for an empty text or one that is not
// hexadecimal. Only the three low bytes count, so an eight-digit text loses its first two.
std::optional<QColor> colorFromHex(const QString& text);
// "#" and six upper-case hexadecimal digits; the alpha is dropped.
QString colorToHex(const QColor& color);
