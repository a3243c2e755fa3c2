/*
 * Builds the common frame of a recovery screen: an app bar on top and, below it, a scrolling body
 * with a centred column of limited width. The caller adds its widgets to the returned column.
 */
#include "features/forgot_password/screens/recovery_page.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "common/widgets/custom_app_bar_widget.h"

namespace RecoveryPage {

QVBoxLayout* setUp(QWidget* screen, const QString& title, CustomAppBarWidget** appBar) {
    screen->setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    screen->setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(screen);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* bar = new CustomAppBarWidget(title, true, {}, nullptr, screen);
    page->addWidget(bar);
    // The caller may pass null when it has no use for the bar.
    if (appBar) *appBar = bar;

    auto* scroll = new QScrollArea(screen);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* centring = new QHBoxLayout(body);
    centring->setContentsMargins(padding, padding, padding, padding);
    auto* content = new QWidget(body);
    content->setMaximumWidth(maximumContentWidth);
    centring->addWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    // Set only once the body has its layout, as QScrollArea requires; the scroll area then owns
    // the body.
    scroll->setWidget(body);
    page->addWidget(scroll, 1);
    return column;
}

}  // namespace RecoveryPage
