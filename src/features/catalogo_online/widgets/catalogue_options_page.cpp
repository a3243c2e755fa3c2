/*
 * Frames an options screen with an app bar, a stack of two pages and a save button. The first page
 * of the stack shows progress, the second holds the scrolling cards with the button below them,
 * and showCards() chooses between them. Cards are given through setCards(), and their arrangement
 * is rebuilt when the width crosses the limit.
 */
#include "features/catalogo_online/widgets/catalogue_options_page.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "util/messages.h"

CatalogueOptionsPage::CatalogueOptionsPage(const QString& title, std::function<void()> onSave,
                                           QWidget* parent)
    : QWidget(parent) {
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(title, true, {}, nullptr, this));
    _stack = new QStackedWidget(this);
    page->addWidget(_stack, 1);

    auto* waiting = new QWidget(_stack);
    auto* waitingLayout = new QVBoxLayout(waiting);
    _progress = new CircularProgressWidget(waiting);
    _progress->setObjectName(QStringLiteral("catalogueOptionsProgress"));
    waitingLayout->addWidget(_progress, 0, Qt::AlignCenter);
    // The order of insertion fixes the indexes: the waiting page is 0, and so is shown first, and
    // the content is 1. showCards() and showsProgress() rely on these numbers.
    _stack->addWidget(waiting);

    auto* content = new QWidget(_stack);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(8);
    auto* scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _body = new QWidget(scroll);
    _cardsLayout = new QBoxLayout(QBoxLayout::TopToBottom, _body);
    _cardsLayout->setContentsMargins(16, 16, 16, 0);
    _cardsLayout->setSpacing(16);
    scroll->setWidget(_body);
    scroll->viewport()->setAutoFillBackground(false);
    _body->setAutoFillBackground(false);
    // The scroll area takes the spare height. The button is added to the outer column instead of
    // the scrolled body, which keeps it in view.
    column->addWidget(scroll, 1);
    _save =
        new CustomButtonWidget(Messages::text(QStringLiteral("save")), std::move(onSave), content);
    _save->setObjectName(QStringLiteral("catalogueOptionsSave"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(16, 0, 16, 0);
    buttonRow->addWidget(_save);
    column->addLayout(buttonRow);
    _stack->addWidget(content);
}

CatalogueOptionsPage::~CatalogueOptionsPage() = default;

// The cards become children of the scrolled body, which then owns and deletes them. The width is
// read here as well, because no resize need follow the call.
void CatalogueOptionsPage::setCards(const QList<QWidget*>& cards, bool sideBySide) {
    _cards = cards;
    _sideBySide = sideBySide;
    for (QWidget* card : _cards) card->setParent(_body);
    placeCards(_sideBySide && width() > sideBySideWidth);
}

// Deleting a layout item leaves its widget alive, so the same cards can be added again in the
// other direction. In a row they share the width equally; in a column they keep their own height
// and the closing stretch takes what is left.
void CatalogueOptionsPage::placeCards(bool inRow) {
    _inRow = inRow;
    while (QLayoutItem* item = _cardsLayout->takeAt(0)) delete item;
    _cardsLayout->setDirection(inRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (QWidget* card : _cards) _cardsLayout->addWidget(card, inRow ? 1 : 0, Qt::AlignTop);
    if (!inRow) _cardsLayout->addStretch(1);
}

void CatalogueOptionsPage::showCards(bool ready) {
    _stack->setCurrentIndex(ready ? 1 : 0);
}

bool CatalogueOptionsPage::showsProgress() const {
    return _stack->currentIndex() == 0;
}

void CatalogueOptionsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Both conditions must hold: 901 pixels give a row only if the cards were allowed to stand
    // side by side, and 900 always gives a column.
    const bool inRow = _sideBySide && event->size().width() > sideBySideWidth;
    if (inRow != _inRow) placeCards(inRow);
}
