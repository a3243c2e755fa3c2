/*
 * Shows a bottom sheet that searches addresses as the operator types and hands back the chosen one
 * as text. Typing goes through the debounce timer and Enter goes straight to doSearch, which
 * updates the search state and calls _redraw to rebuild the list from it. A tapped row closes the
 * view with its name, and pick, waiting on that view, turns the result into an optional. Searches
 * run detached and can end after the sheet is gone, so they hold a guarded pointer to it.
 */
#include "features/delivery_order/screens/address_search_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/customer/domain/services/address_search_service.h"
#include "features/pos/widgets/cart_sheet_parts.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/debounce_timer.h"

// Takes over the timer, which must not be null: typing, Enter and the destructor use it unchecked.
// The service is held by reference and has to outlive the sheet.
AddressSearchSheet::AddressSearchSheet(AddressSearchService& service,
                                       std::unique_ptr<DebounceTimer> timer, QWidget* parent)
    : QWidget(parent), _service(service), _timer(std::move(timer)) {
    setObjectName(QStringLiteral("addressSearchSheet"));
    const BottomSheetPanel sheetPanel =
        setUpBottomSheet(this, QStringLiteral("addressSearchPanel"));
    QVBoxLayout* column = sheetPanel.column;
    _panel = sheetPanel.panel;
    auto* title = new QHBoxLayout;
    title->addWidget(glyphLabel(MaterialIcons::locationOn, "successText", 22, _panel,
                                Qt::AlignLeft | Qt::AlignVCenter));
    title->addWidget(themedLabel(QStringLiteral("Buscar endereço"),
                                 {"bodyText", 17, QFont::Bold, TextWrap::words}, _panel),
                     1);
    title->addWidget(squareGlyphButton(MaterialIcons::close, QStringLiteral("addressSearchClose"),
                                       _panel, [this] { Navigation::closeView(this); }));
    column->addLayout(title);
    auto* queryRow = new QHBoxLayout;
    _query = new QLineEdit(_panel);
    _query->setObjectName(QStringLiteral("addressSearchQuery"));
    _query->setProperty("themeRole", QStringLiteral("searchField"));
    _query->setPlaceholderText(QStringLiteral("Digite o endereço (mín. 3 caracteres)"));
    queryRow->addWidget(_query, 1);
    _spinner = new CircularProgressWidget(_panel);
    _spinner->setFixedSize(20, 20);
    queryRow->addWidget(_spinner);
    column->addLayout(queryRow);
    _errorLabel = themedLabel(QString(), {"error", 13, QFont::Normal, TextWrap::words}, _panel);
    _errorLabel->setObjectName(QStringLiteral("addressSearchError"));
    column->addWidget(_errorLabel);
    auto* scroll = new QScrollArea(_panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    _rows = new QVBoxLayout(list);
    _rows->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    // textEdited reports the operator's own edits, not text set by code. The callback carries the
    // text of that edit and checks the sheet is still there before it searches.
    connect(_query, &QLineEdit::textEdited, this, [this](const QString& text) {
        QPointer<AddressSearchSheet> self(this);
        _timer->restart(searchDelayMs, [self, text] {
            if (self) runDetached(self->doSearch(text), QStringLiteral("busca de endereço"));
        });
    });
    connect(_query, &QLineEdit::returnPressed, this, [this] {
        // Drops the search still waiting from the last key, which would otherwise repeat this one
        // a moment later.
        _timer->cancel();
        runDetached(doSearch(_query->text()), QStringLiteral("busca de endereço"));
    });
    // Focus is asked for once control is back in the event loop, after the sheet has been built;
    // with the field as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, _query, [query = _query] { query->setFocus(); });
    _redraw();
}

AddressSearchSheet::~AddressSearchSheet() {
    _timer->cancel();
}

void AddressSearchSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel takes three quarters of the sheet's height, so a height of 800 gives 600, and it
    // follows each resize.
    _panel->setFixedHeight(static_cast<int>(height() * 0.75));
}

// The text is taken by value because the coroutine can outlast the caller's string while it waits
// for the service.
QCoro::Task<> AddressSearchSheet::doSearch(QString text) {
    QPointer<AddressSearchSheet> self(this);
    const QString query = text.trimmed();
    // Counted after trimming, so " ab " is still too short; the old results and error are cleared
    // and the service is not asked.
    if (query.size() < 3) {
        _results.clear();
        _error.clear();
        _redraw();
        co_return;
    }
    _searching = true;
    _error.clear();
    // Drawn before the wait so the spinner shows at once; earlier results stay listed until the
    // new ones arrive.
    _redraw();
    const AddressSearchService::Outcome outcome = co_await _service.search(query);
    // The sheet may have been closed during the wait, so no member may be touched before this
    // check.
    if (!self) co_return;
    _searching = false;
    _results = outcome.results;
    if (outcome.failed) _error = failedText;
    _redraw();
}

// Rebuilds every row from _searching, _error and _results, so those have to be set before the
// call.
void AddressSearchSheet::_redraw() {
    _spinner->setVisible(_searching);
    _errorLabel->setText(_error);
    _errorLabel->setVisible(!_error.isEmpty());
    clearLayout(_rows);
    if (_results.isEmpty()) {
        // The hint goes blank during a search, as the spinner already shows the wait; a search
        // that found nothing brings its text back.
        QLabel* hint = themedLabel(
            _searching ? QString() : QStringLiteral("Digite e aguarde a busca"),
            {"secondaryText", 13, QFont::Normal, TextWrap::words}, _rows->parentWidget());
        hint->setObjectName(QStringLiteral("addressSearchHint"));
        hint->setAlignment(Qt::AlignCenter);
        _rows->addWidget(hint);
    }
    for (int i = 0; i < _results.size(); ++i) {
        // An entry without "display_name" falls back to an empty text.
        const QString name = QString::fromStdString(_results[i].value("display_name", ""));
        if (i > 0) _rows->addWidget(horizontalDivider(_rows->parentWidget()));
        auto* row = new QPushButton(MaterialIcons::locationOn + QStringLiteral("  ") + name,
                                    _rows->parentWidget());
        row->setObjectName(QStringLiteral("addressResult_%1").arg(i));
        row->setProperty("themeRole", QStringLiteral("sheetEntry"));
        // The pin and the address share one button text, so the font has to cover the icon glyph
        // as well as the letters.
        row->setFont(AppFonts::withIconMarks(row->font()));
        // The name is captured by value, so the row does not depend on _results, which the next
        // search replaces.
        connect(row, &QPushButton::clicked, this,
                [this, name] { Navigation::closeView(this, name); });
        _rows->addWidget(row);
    }
    // Takes up the spare height, keeping a short list at the top.
    _rows->addStretch(1);
}

QCoro::Task<std::optional<QString>> AddressSearchSheet::pick(AddressSearchService* service,
                                                             std::unique_ptr<DebounceTimer> timer) {
    if (!service) co_return std::nullopt;
    // A lambda that held the unique pointer itself could not be copied; the shared holder makes
    // the factory copyable. The timer is moved out on the first call, so the factory can build one
    // sheet only.
    auto shared = std::make_shared<std::unique_ptr<DebounceTimer>>(std::move(timer));
    const ViewFactory factory = [service, shared] {
        return new AddressSearchSheet(*service, std::move(*shared));
    };
    const QVariant chosen = co_await Navigation::showView(ViewKind::bottomSheet, factory);
    // The close button passes no value, so anything but a string means the sheet ended without a
    // choice.
    if (chosen.typeId() != QMetaType::QString) co_return std::nullopt;
    co_return chosen.toString();
}
