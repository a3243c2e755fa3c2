#pragma once

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QString>

class QWidget;

// The colours the style sheet gives its roles, for cards that are painted rather than made of
// controls. Each role is read off a hidden control of that role under the host, polished by the
// style sheet like any other: a change of theme or accent reaches the painted cards as it reaches
// the controls, and no colour is written down twice.
class ThemeRoleColors final {
public:
    explicit ThemeRoleColors(QWidget* host);
    ~ThemeRoleColors();
    Q_DISABLE_COPY_MOVE(ThemeRoleColors)

    // The text colour of a label of the role ("bodyText", "hint", ...).
    QColor text(const QString& role) const;
    // The background of a label of the role ("leadingTile", ...).
    QColor background(const QString& role) const;
    // The glyph colour of a tool button of the role ("productEditIcon", "menuDots", ...).
    QColor glyph(const QString& role) const;
    // The shadow colour of a card of the role ("entityCardShadow").
    QColor shadow(const QString& role) const;
    // The colours of a rating bar: filled star, empty star, count.
    QColor ratingStar() const;
    QColor ratingEmpty() const;
    QColor ratingCount() const;

private:
    QWidget* probe(const QString& kind, const QString& role) const;

    QPointer<QWidget> _host;
    mutable QHash<QString, QPointer<QWidget>> _probes;
};
