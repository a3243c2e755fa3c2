/*
 * Stacks two faces in one QStackedLayout, the progress indicator first and the scrolling column
 * second, and starts on the indicator. The owner can fill column() straight after construction,
 * while that column is still hidden, and calls showForm() when the lists are there; nothing here
 * turns back to the indicator.
 */
#include "features/addon/widgets/menu_option_form_page.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"

MenuOptionFormPage::MenuOptionFormPage(const QString& progressName, QWidget* parent)
    : QWidget(parent) {
    _faces = new QStackedLayout(this);
    auto* progress = new QWidget(this);
    auto* progressColumn = new QVBoxLayout(progress);
    auto* spinner = new CircularProgressWidget(progress);
    spinner->setObjectName(progressName);
    progressColumn->addWidget(spinner, 0, Qt::AlignCenter);
    _faces->addWidget(progress);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    _column = new QVBoxLayout(body);
    _column->setContentsMargins(15, 15, 15, 15);
    _column->setSpacing(15);
    scroll->setWidget(body);
    _faces->addWidget(scroll);
    _faces->setCurrentWidget(progress);
}

MenuOptionFormPage::~MenuOptionFormPage() = default;

void MenuOptionFormPage::showForm() {
    // Index 1 is the scroll area only because the constructor adds the progress face before it.
    _faces->setCurrentIndex(1);
}
