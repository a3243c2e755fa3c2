#include "features/addon/widgets/menu_option_body.h"

#include <QVBoxLayout>

#include "common/widgets/layout_clearing.h"

MenuOptionBody::MenuOptionBody(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(this);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    _column = new QVBoxLayout(body);
    _column->setContentsMargins(10, 10, 10, 80);
    setWidget(body);
}

MenuOptionBody::~MenuOptionBody() = default;

void MenuOptionBody::setPage(QWidget* page) {
    clearLayout(_column, ClearedWidgets::takenOutAtOnce);
    _column->addWidget(page, 1);
    // Shown now rather than on the next turn of the event loop, like the page it replaces.
    page->show();
}
