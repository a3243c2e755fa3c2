#pragma once

#include <QScrollArea>

class QVBoxLayout;

// The scrolling body of a menu option screen, under its tabs: the page of the tab shown, put in
// anew on every rebuild, with room at the bottom for the floating button.
class MenuOptionBody final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuOptionBody)

public:
    explicit MenuOptionBody(QWidget* parent = nullptr);
    ~MenuOptionBody() override;

    // Takes the page over; the one it replaces goes later, not now: the tap being handled may
    // come from one of its cards.
    void setPage(QWidget* page);

private:
    QVBoxLayout* _column = nullptr;
};
