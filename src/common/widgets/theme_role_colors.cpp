/*
 * Finds style sheet colours by keeping hidden widgets and reading what the style gave them. Each
 * public method asks probe for a widget of its kind and role, then reads the palette or a property
 * afresh, so only widgets are cached and not colours. Once the host is gone, the methods return
 * fixed fallback colours.
 */
#include "common/widgets/theme_role_colors.h"

#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "common/widgets/rating_bar_widget.h"

namespace {

// A card's shadow colour is a property of its own that the style sheet sets.
class ThemeShadowProbe final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)

public:
    explicit ThemeShadowProbe(QWidget* parent) : QWidget(parent) {}
    QColor shadowColor() const { return _color; }
    void setShadowColor(const QColor& color) { _color = color; }

private:
    // Stands until the style sheet sets shadowColor: black at an alpha of 10 out of 255.
    QColor _color = QColor(0, 0, 0, 10);
};

}  // namespace

ThemeRoleColors::ThemeRoleColors(QWidget* host) : _host(host) {}

ThemeRoleColors::~ThemeRoleColors() = default;

// Widgets are stored under kind and role, as in "label/hint"; text and background of one role
// therefore share a label.
QWidget* ThemeRoleColors::probe(const QString& kind, const QString& role) const {
    const QString key = kind + u'/' + role;
    QPointer<QWidget>& slot = _probes[key];
    // An empty slot means a first request or a widget since destroyed, and either way a new one is
    // made while the host lives.
    if (slot || !_host) return slot;
    QWidget* made = nullptr;
    if (kind == QLatin1String("label"))
        made = new QLabel(_host);
    else if (kind == QLatin1String("glyph"))
        made = new QToolButton(_host);
    else if (kind == QLatin1String("shadow"))
        made = new ThemeShadowProbe(_host);
    else
        made = new RatingBarWidget(0, 1, std::nullopt, _host);
    made->setObjectName(QStringLiteral("themeRoleProbe"));
    made->setVisible(false);
    // The role must be set before polishing, since style sheet rules are matched against the
    // property then. A hidden widget is not polished by being shown, hence the explicit call.
    if (!role.isEmpty()) made->setProperty("themeRole", role);
    made->ensurePolished();
    slot = made;
    return made;
}

QColor ThemeRoleColors::text(const QString& role) const {
    QWidget* w = probe(QStringLiteral("label"), role);
    return w ? w->palette().color(QPalette::WindowText) : QColor(Qt::black);
}

QColor ThemeRoleColors::background(const QString& role) const {
    QWidget* w = probe(QStringLiteral("label"), role);
    return w ? w->palette().color(QPalette::Window) : QColor(Qt::transparent);
}

QColor ThemeRoleColors::glyph(const QString& role) const {
    QWidget* w = probe(QStringLiteral("glyph"), role);
    return w ? w->palette().color(QPalette::ButtonText) : QColor(Qt::black);
}

QColor ThemeRoleColors::shadow(const QString& role) const {
    // The cast holds because the kind is part of the key, so a "shadow" slot only ever gets a
    // ThemeShadowProbe.
    auto* w = static_cast<ThemeShadowProbe*>(probe(QStringLiteral("shadow"), role));
    return w ? w->shadowColor() : QColor(Qt::transparent);
}

QColor ThemeRoleColors::ratingStar() const {
    auto* w = static_cast<RatingBarWidget*>(probe(QStringLiteral("rating"), QString()));
    return w ? w->starColor() : QColor(Qt::black);
}

QColor ThemeRoleColors::ratingEmpty() const {
    auto* w = static_cast<RatingBarWidget*>(probe(QStringLiteral("rating"), QString()));
    return w ? w->emptyStarColor() : QColor(Qt::gray);
}

QColor ThemeRoleColors::ratingCount() const {
    auto* w = static_cast<RatingBarWidget*>(probe(QStringLiteral("rating"), QString()));
    return w ? w->countColor() : QColor(Qt::gray);
}

#include "theme_role_colors.moc"
