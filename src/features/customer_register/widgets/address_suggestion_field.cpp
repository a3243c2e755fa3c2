/*
 * Lists suggested places under an input as its text changes. An edit takes a new ticket from _asks
 * and restarts the timer; after the pause, ask awaits the supplied search and hands the places to
 * show only if its ticket is still the newest. Choosing a row also takes a ticket, so an answer
 * still under way cannot open the list again. What stands under the input, be it the rows, the
 * "none" text or nothing, is decided in show.
 */
#include "features/customer_register/widgets/address_suggestion_field.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"
#include "util/debounce_timer.h"

AddressSuggestionField::AddressSuggestionField(Suggest suggest,
                                               std::unique_ptr<DebounceTimer> timer,
                                               QWidget* parent)
    : QWidget(parent), _suggest(std::move(suggest)), _timer(std::move(timer)) {
    // A missing timer is replaced here, so the other methods use _timer without a null test.
    if (!_timer) _timer = std::make_unique<QtDebounceTimer>();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    CustomTextFieldWidget::Options options;
    options.hintText = QStringLiteral("Buscar endereço...");
    options.prefixIcon = MaterialIcons::search;
    options.inputType = TextInputType::streetAddress;
    options.onChanged = [this](const QString& text) { edited(text); };
    _field = new CustomTextFieldWidget(std::move(options), this);
    _field->setObjectName(QStringLiteral("customerAddress"));
    column->addWidget(_field);

    _list = new QWidget(this);
    _list->setObjectName(QStringLiteral("customerAddressSuggestions"));
    _list->setProperty("themeRole", QStringLiteral("card"));
    _list->setAttribute(Qt::WA_StyledBackground);
    _rows = new QVBoxLayout(_list);
    _rows->setContentsMargins(0, 4, 0, 4);
    _rows->setSpacing(0);
    _list->hide();
    column->addWidget(_list);
    _none = themedLabel(noneText, {"secondaryText", 13, QFont::Normal, TextWrap::words}, this,
                        QStringLiteral("customerAddressNone"));
    _none->setContentsMargins(12, 8, 12, 8);
    _none->hide();
    column->addWidget(_none);
}

AddressSuggestionField::~AddressSuggestionField() = default;

QString AddressSuggestionField::text() const {
    return _field->text();
}

void AddressSuggestionField::setText(const QString& text) {
    _field->setText(text);
}

void AddressSuggestionField::setNextFocus(QWidget* next) {
    _field->setNextFocus(next);
}

// isHidden reads the label's own state, so the answer is right even while the window around the
// field is not shown. isVisible would then be false in either case.
bool AddressSuggestionField::showsNone() const {
    return !_none->isHidden();
}

// A "display_name" that is absent or not a string, such as the number 5, gives an empty name
// instead of an exception.
QString AddressSuggestionField::displayName(const Json& place) {
    const auto it = place.find("display_name");
    return it != place.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                : QString();
}

void AddressSuggestionField::choose(int index) {
    if (index < 0 || index >= _shown.size()) return;
    // The name is read first, because show below replaces the list that the index refers to.
    const QString name = displayName(_shown.at(index));
    // A choice is no new text to search for: what was asked before it is dropped.
    ++_asks;
    _timer->cancel();
    _field->setText(name);
    show({}, false);
}

void AddressSuggestionField::edited(const QString& text) {
    // The ticket is taken at the edit itself, not after the pause. An answer to the previous text
    // is therefore stale from this moment, even if it arrives while the timer still waits.
    const quint64 ticket = ++_asks;
    if (!_suggest) return;
    QPointer<AddressSuggestionField> self(this);
    _timer->restart(pauseMs, [self, text, ticket] {
        if (self) runDetached(self->ask(text, ticket), QStringLiteral("sugestões de endereço"));
    });
}

// Awaits the places for one text and drops them when the field has gone or a newer ticket exists:
// an answer for ticket 4 is ignored once an edit has made _asks 5. The text is taken by value
// because it must last across the wait. If the search throws, show is not reached and the list
// stays as it was.
QCoro::Task<> AddressSuggestionField::ask(QString text, quint64 ticket) {
    QPointer<AddressSuggestionField> self(this);
    QCoro::Task<QList<Json>> asking = _suggest(text);
    QList<Json> places = co_await std::move(asking);
    if (!self || ticket != _asks) co_return;
    // A text too short to search for shows nothing rather than "no address".
    show(std::move(places), text.trimmed().size() >= 3);
}

// Replaces the listed places and builds one button for each. The flag tells an answer that found
// nothing, which shows the "none" text, from a plain clearing as in choose, which hides both the
// list and the text.
void AddressSuggestionField::show(QList<Json> places, bool answered) {
    _shown = std::move(places);
    clearLayout(_rows);
    const int lineHeight = QFontMetrics(font()).lineSpacing();
    for (int i = 0; i < _shown.size(); ++i) {
        auto* row = new QPushButton(_list);
        row->setObjectName(QStringLiteral("addressSuggestion_") + QString::number(i));
        row->setProperty("themeRole", QStringLiteral("sheetEntry"));
        row->setCursor(Qt::PointingHandCursor);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 8, 12, 8);
        line->addWidget(glyphLabel(MaterialIcons::locationOn, "secondaryText", 20, row,
                                   Qt::AlignLeft | Qt::AlignVCenter));
        QLabel* name =
            themedLabel(displayName(_shown.at(i)), {"bodyText", 14, QFont::Normal, TextWrap::words},
                        row, QStringLiteral("addressSuggestionText"));
        // Room for two lines and a little slack: a line spacing of 17 gives a limit of 38 pixels.
        name->setMaximumHeight(2 * lineHeight + 4);
        // The label lies on top of the button, so it lets the mouse through; otherwise a click on
        // the name might not reach the row.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(name, 1);
        row->setMinimumHeight(48);
        // The row's index is its place in _shown. Both are replaced together in this method, so
        // the index fits the list the row was built from.
        connect(row, &QPushButton::clicked, this, [this, i] { choose(i); });
        _rows->addWidget(row);
        row->show();
    }
    _list->setVisible(!_shown.isEmpty());
    _none->setVisible(answered && _shown.isEmpty());
}
