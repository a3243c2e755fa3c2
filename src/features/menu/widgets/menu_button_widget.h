#pragma once

#include <QFrame>

#include "features/menu/domain/models/menu_model.h"

class QLabel;

// One entry row of the main menu: a round tinted picture, the title (with "em breve" for an
// announced entry), the subtitle, and at the right a chevron, a lock for a blocked entry, or
// nothing for the log-out and announced entries. The whole row is tapped.
class MenuButtonWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuButtonWidget)

public:
    // `isSignedIn` colours the log-out: the error colour while a user is signed in, green after.
    MenuButtonWidget(MenuModel menu, bool isLogout, bool isSignedIn, QWidget* parent = nullptr);
    ~MenuButtonWidget() override;

    const MenuModel& menu() const { return _menu; }
    // The theme role whose colour marks the entry: "accentIcon" (the primary colour), "error",
    // "successText", "disabledText" or "brandIfood".
    QString colorRole() const { return _colorRole; }
    // "chevron", "lock" or empty: what stands at the right end.
    QString trailing() const { return _trailing; }

    // The Material glyph of an icon key, or the one drawn for an image asset that is not there.
    static QString glyphFor(const QString& icon);

Q_SIGNALS:
    void tapped(const MenuModel& menu);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MenuModel _menu;
    QString _colorRole;
    QString _trailing;
};
