/*
 * Draws a form row for a choice and opens a dialog to change it, both working from the same
 * Options callbacks. refresh() asks which indices are chosen and fills the row with either a hint
 * cut to the width or a wrapping flow of chips. A left click starts abrir(), which gives the
 * dialog a copy of the options and waits until it closes. In the dialog, typing narrows the list
 * and a tap calls onToggle, after which the list is rebuilt or, for a single choice, the dialog
 * closes. Closing it does not redraw the row by itself.
 */
#include "common/widgets/option_picker_field.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/custom_button_widget.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/picker_row_frame.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/option_picker_rules.h"
#include "util/text_normalize_helper.h"

namespace {

constexpr int optionDialogMaxWidth = 520;
constexpr int optionDialogMaxHeight = 620;

// One line of hint that ends in "…" only when the row is too narrow for it.
class ElidedHintLabel final : public QLabel {
public:
    ElidedHintLabel(QString full, QWidget* parent) : QLabel(parent), _full(std::move(full)) {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setText(_full);
    }
    // Measured from the full hint, not from the text on display. Otherwise a label that was once
    // cut would ask for the shorter width and have no reason to grow back.
    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(_full) + 2, QLabel::sizeHint().height()};
    }
    // Lets the layout shrink the label down to the width of the ellipsis, where a plain QLabel
    // would hold the row open for its whole text.
    QSize minimumSizeHint() const override {
        return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) + 2,
                QLabel::minimumSizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // Each resize starts again from _full, so widening the row brings back the words that were
        // cut. Changing the text here does not change the width asked for, since both hints ignore
        // the displayed text.
        setText(fontMetrics().horizontalAdvance(_full) <= width()
                    ? _full
                    : fontMetrics().elidedText(_full, Qt::ElideRight, width()));
    }

private:
    QString _full;
};

// Chips that wrap onto further lines, 6 apart both ways.
class ChipFlow final : public QWidget {
public:
    explicit ChipFlow(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    }
    // Takes ownership of the new chips by reparenting them and discards the previous ones. A chip
    // must not be in both lists, as it would be kept here and deleted soon after.
    void setChips(const QList<QWidget*>& chips) {
        for (QWidget* c : _chips) c->deleteLater();
        _chips = chips;
        for (QWidget* c : _chips) {
            c->setParent(this);
            // setParent() hides a widget, so each chip has to be shown again.
            c->show();
        }
        relayout(width());
        // Other chips can need another number of lines, so the surrounding layout must ask for the
        // height again.
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return relayoutHeight(w); }
    // Assumes a width of at least 200, so a flow that has not been laid out yet, or is very
    // narrow, does not ask for the height of a tall stack of chips.
    QSize sizeHint() const override { return {200, relayoutHeight(qMax(width(), 200))}; }

protected:
    void resizeEvent(QResizeEvent*) override { relayout(width()); }

private:
    static constexpr int gap = 6;
    // Repeats the wrapping of relayout() without moving anything, so the two must change together
    // or the height reserved will not fit the chips. With w = 200 and chips 90, 90 and 50 wide and
    // 20 high, the second ends at 186 and stays; the third would end at 242, so it wraps to y = 26
    // and the height is 46. No chips give 0.
    int relayoutHeight(int w) const {
        int x = 0, y = 0, line = 0;
        for (QWidget* c : _chips) {
            const QSize s = c->sizeHint();
            if (x > 0 && x + s.width() > w) {
                x = 0;
                y += line + gap;
                line = 0;
            }
            x += s.width() + gap;
            line = qMax(line, s.height());
        }
        return y + line;
    }
    void relayout(int w) {
        int x = 0, y = 0, line = 0;
        for (QWidget* c : _chips) {
            const QSize s = c->sizeHint();
            // The test on x keeps a chip wider than the whole row at the start of its line,
            // instead of leaving an empty line above it. The gap after the last chip does not
            // count towards the fit.
            if (x > 0 && x + s.width() > w) {
                x = 0;
                y += line + gap;
                line = 0;
            }
            c->setGeometry(x, y, s.width(), s.height());
            x += s.width() + gap;
            line = qMax(line, s.height());
        }
    }
    QList<QWidget*> _chips;
};

// The label is returned without a parent; ChipFlow::setChips() becomes its owner.
QLabel* chip(const QString& text, bool more) {
    auto* label = new QLabel(text);
    label->setObjectName(more ? QStringLiteral("optionMoreChip") : QStringLiteral("optionChip"));
    label->setProperty("themeRole", more ? QStringLiteral("moreChip") : QStringLiteral("chip"));
    label->setFont(more ? robotoMedium(10) : robotoRegular(10));
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(8, 3, 8, 3);
    return label;
}

// The option dialog: header, count line (several), search, the options, "Concluir" (several).
class OptionPickerDialog final : public QWidget {
public:
    // Builds the fixed parts once and leaves the option rows to redraw(), which must come last
    // because it uses the search field, the clear button and the body layout.
    explicit OptionPickerDialog(OptionPickerField::Options options) : _options(std::move(options)) {
        setObjectName(QStringLiteral("optionPickerDialog"));
        setProperty("themeRole", QStringLiteral("dialog"));
        setAttribute(Qt::WA_StyledBackground);
        setMaximumSize(optionDialogMaxWidth, optionDialogMaxHeight);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);

        auto* header = new QHBoxLayout;
        header->setContentsMargins(15, 15, 10, 0);
        auto* title = new QLabel(_options.title, this);
        title->setObjectName(QStringLiteral("optionDialogTitle"));
        title->setProperty("themeRole", QStringLiteral("bodyText"));
        title->setFont(robotoMedium(16));
        header->addWidget(title, 1);
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("optionDialogClose"));
        close->setProperty("themeRole", QStringLiteral("iconButton"));
        close->setToolTip(QStringLiteral("Fechar"));
        close->setFont(AppFonts::iconFont(22));
        close->setText(MaterialIcons::close);
        close->setCursor(Qt::PointingHandCursor);
        connect(close, &QToolButton::clicked, this, [this] { closeDialog(); });
        header->addWidget(close);
        column->addLayout(header);

        // The count line exists only for a multiple choice; otherwise _count stays null and
        // redraw() skips it.
        if (_options.multiple) {
            _count = new QLabel(this);
            _count->setObjectName(QStringLiteral("optionCount"));
            _count->setProperty("themeRole", QStringLiteral("disabledText"));
            _count->setFont(robotoRegular(12));
            _count->setContentsMargins(15, 0, 15, 0);
            column->addWidget(_count);
        }

        auto* searchRow = new QHBoxLayout;
        searchRow->setContentsMargins(15, 15, 15, 15);
        _search = new QLineEdit(this);
        _search->setObjectName(QStringLiteral("optionSearch"));
        _search->setProperty("themeRole", QStringLiteral("searchField"));
        _search->setPlaceholderText(OptionPickerRules::searchHint(_options.itemCount));
        // Keeps typed text clear of the search icon on the left and the clear button on the right,
        // which are children of the field and lie over it.
        _search->setTextMargins(28, 0, 28, 0);
        _search->setMinimumHeight(38);
        auto* searchIcon = new QLabel(MaterialIcons::search, _search);
        searchIcon->setProperty("themeRole", QStringLiteral("disabledText"));
        searchIcon->setFont(AppFonts::iconFont(20));
        searchIcon->move(8, 9);
        _clear = new QToolButton(_search);
        _clear->setObjectName(QStringLiteral("optionSearchClear"));
        _clear->setProperty("themeRole", QStringLiteral("iconButton"));
        _clear->setFont(AppFonts::iconFont(18));
        _clear->setText(MaterialIcons::close);
        _clear->setCursor(Qt::PointingHandCursor);
        _clear->hide();
        connect(_clear, &QToolButton::clicked, this, [this] {
            _search->clear();
            _query.clear();
            redraw();
        });
        connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) {
            // The normalized form is kept for matching, while the field keeps the text as typed
            // for the message shown when nothing matches.
            _query = TextNormalizeHelper::normalize(text);
            redraw();
        });
        searchRow->addWidget(_search);
        column->addLayout(searchRow);

        _scroll = new QScrollArea(this);
        _scroll->setObjectName(QStringLiteral("optionList"));
        _scroll->setFrameShape(QFrame::NoFrame);
        _scroll->setWidgetResizable(true);
        _body = new QWidget(_scroll);
        _bodyLayout = new QVBoxLayout(_body);
        _bodyLayout->setContentsMargins(0, 0, 0, 0);
        _bodyLayout->setSpacing(0);
        _scroll->setWidget(_body);
        column->addWidget(_scroll, 1);

        if (_options.multiple) {
            auto* doneRow = new QHBoxLayout;
            doneRow->setContentsMargins(15, 15, 15, 15);
            auto* done = new CustomButtonWidget(
                QStringLiteral("Concluir"), [this] { closeDialog(); }, this);
            done->setObjectName(QStringLiteral("optionDone"));
            doneRow->addWidget(done);
            column->addLayout(doneRow);
        }
        redraw();
    }

    // Adds a fixed allowance for the parts around the list to the height of the rows, then caps
    // the sum. A single choice with rows 100 high asks for 300; a multiple choice with rows 400
    // high comes to 680 and is held at 620, where the list scrolls.
    QSize sizeHint() const override {
        const int rows = _body ? _body->sizeHint().height() : 0;
        const int chrome = 200 + (_options.multiple ? 80 : 0);
        return {optionDialogMaxWidth, qMin(optionDialogMaxHeight, rows + chrome)};
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) return closeDialog();
        QWidget::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The button is in no layout, so it is placed by hand. In a field 300 wide and 38 high it
        // lands at x = 272, y = 7, which leaves 4 free at the right edge.
        _clear->setGeometry(_search->width() - 28, (_search->height() - 24) / 2, 24, 24);
    }

private:
    // The close button, Escape, the done button and a single choice all leave through here, so the
    // navigator removes the view and the wait in abrir() can end.
    void closeDialog() { Navigation::closeView(this); }

    // Asks the caller for the opposite of the current state; without isSelected the option counts
    // as not chosen and true is asked for. In a single choice, tapping the chosen option therefore
    // asks for false.
    void tap(int index) {
        const bool now = _options.isSelected && _options.isSelected(index);
        if (_options.onToggle) _options.onToggle(index, !now);
        if (_options.multiple) {
            // isSelected is asked again as soon as onToggle returns, so the caller must have
            // stored the change by then for the new mark to appear.
            redraw();
        } else {
            closeDialog();
        }
    }

    QWidget* optionRow(int index) {
        const bool chosen = _options.isSelected && _options.isSelected(index);
        auto* row = new QWidget(_body);
        row->setObjectName(QStringLiteral("optionRow"));
        // Carries the option's own index to eventFilter(). A position in the list would not do,
        // since a search leaves rows out.
        row->setProperty("optionIndex", index);
        row->setProperty("themeRole", QStringLiteral("listRow"));
        row->setAttribute(Qt::WA_StyledBackground);
        row->setCursor(Qt::PointingHandCursor);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(15, 6, 15, 6);
        // Square marks tell the user that several options can be chosen, round ones that the
        // choice is single.
        const QString mark = _options.multiple ? (chosen ? MaterialIcons::checkBox
                                                         : MaterialIcons::checkBoxOutlineBlank)
                                               : (chosen ? MaterialIcons::radioButtonChecked
                                                         : MaterialIcons::radioButtonUnchecked);
        auto* markLabel = new QLabel(mark, row);
        markLabel->setObjectName(QStringLiteral("optionMark"));
        markLabel->setProperty("chosen", chosen);
        markLabel->setProperty(
            "themeRole", chosen ? QStringLiteral("accentIcon") : QStringLiteral("disabledText"));
        markLabel->setFont(AppFonts::iconFont(22));
        layout->addWidget(markLabel);
        layout->addSpacing(12);
        auto* label = new QLabel(_options.labelOf ? _options.labelOf(index) : QString(), row);
        label->setObjectName(QStringLiteral("optionLabel"));
        label->setProperty("themeRole", QStringLiteral("bodyText"));
        label->setFont(robotoRegular(14));
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label, 1);
        // Rows are plain widgets without a click signal, so the dialog watches their mouse events
        // itself.
        row->installEventFilter(this);
        return row;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const QVariant index = watched->property("optionIndex");
            if (index.isValid()) {
                // Later: the row that was tapped is rebuilt by the tap.
                const int i = index.toInt();
                // The index is copied because the row may be gone when the call runs. With the
                // dialog as context, Qt drops the call if the dialog is destroyed first.
                QMetaObject::invokeMethod(
                    this, [this, i] { tap(i); }, Qt::QueuedConnection);
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    // Rebuilds the list from the callbacks and the current query. It runs after each tap in a
    // multiple choice and each edit of the search, so nothing may hold on to a row between calls.
    void redraw() {
        // Counted over all options, not just those that match the search, so filtering leaves the
        // count line unchanged.
        const QList<int> chosen =
            OptionPickerRules::selected(_options.itemCount, _options.isSelected);
        if (_count) _count->setText(OptionPickerRules::countLine(int(chosen.size())));
        _clear->setVisible(!_query.isEmpty());
        clearLayout(_bodyLayout);
        const auto message = [this](const QString& text) {
            auto* label = new QLabel(text, _body);
            label->setObjectName(QStringLiteral("optionMessage"));
            label->setProperty("themeRole", QStringLiteral("disabledText"));
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setContentsMargins(25, 25, 25, 25);
            _bodyLayout->addWidget(label);
        };
        // An empty list has its own text and is tested first, so it is not reported as a search
        // without results.
        if (_options.itemCount == 0) {
            message(_options.emptyText);
        } else {
            const QList<int> shown =
                OptionPickerRules::visible(_options.itemCount, _options.labelOf, _query);
            if (shown.isEmpty()) {
                message(OptionPickerRules::nothingFound(_search->text()));
            } else {
                for (int index : shown) _bodyLayout->addWidget(optionRow(index));
            }
        }
        // Takes up the spare height, so a short list stays at the top instead of spreading out.
        _bodyLayout->addStretch(1);
        // sizeHint() depends on the height of the rows, which has just changed.
        updateGeometry();
    }

    OptionPickerField::Options _options;
    QLabel* _count = nullptr;
    QLineEdit* _search = nullptr;
    QToolButton* _clear = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _body = nullptr;
    QVBoxLayout* _bodyLayout = nullptr;
    // The normalized search text; while it is empty the clear button is hidden.
    QString _query;
};

}  // namespace

OptionPickerField::OptionPickerField(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
    setObjectName(QStringLiteral("optionPickerField"));
    setCursor(Qt::PointingHandCursor);
    auto* frame = new PickerRowFrame(_options.icon, MaterialIcons::expandMore, this);
    // A lasting container inside the frame: refresh() replaces what it holds and leaves the icon
    // and the arrow alone.
    _content = new QWidget(frame);
    _content->setObjectName(QStringLiteral("optionPickerContent"));
    auto* contentLayout = new QVBoxLayout(_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    frame->contentLayout()->addWidget(_content, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    refresh();
}

OptionPickerField::~OptionPickerField() = default;

// A dialog that is already open goes on with the copy of the options it was given.
void OptionPickerField::setOptions(Options options) {
    _options = std::move(options);
    refresh();
}

// Works the texts out again from the callbacks, by the same rules as refresh(), instead of reading
// them from the chip widgets.
QStringList OptionPickerField::chipTexts() const {
    const QList<int> chosen = OptionPickerRules::selected(_options.itemCount, _options.isSelected);
    if (chosen.isEmpty()) return {};
    const auto chips = OptionPickerRules::chips(chosen, _options.labelOf);
    QStringList out = chips.labels;
    if (!chips.more.isEmpty()) out.append(chips.more);
    return out;
}

void OptionPickerField::refresh() {
    QLayout* layout = _content->layout();
    clearLayout(layout);
    const QList<int> chosen = OptionPickerRules::selected(_options.itemCount, _options.isSelected);
    // With nothing chosen the hint takes the place of the chips, and no flow is created.
    if (chosen.isEmpty()) {
        auto* hint = new ElidedHintLabel(_options.hint, _content);
        hint->setObjectName(QStringLiteral("optionPickerHint"));
        hint->setProperty("themeRole", QStringLiteral("hint"));
        hint->setFont(robotoRegular(14));
        layout->addWidget(hint);
        return;
    }
    const auto chips = OptionPickerRules::chips(chosen, _options.labelOf);
    QList<QWidget*> widgets;
    for (const QString& label : chips.labels) widgets.append(chip(label, false));
    if (!chips.more.isEmpty()) widgets.append(chip(chips.more, true));
    auto* flow = new ChipFlow(_content);
    flow->setObjectName(QStringLiteral("optionChips"));
    flow->setChips(widgets);
    layout->addWidget(flow);
}

// The flag is set before the first wait, so a second click while the dialog is open returns at
// once instead of stacking another dialog.
QCoro::Task<> OptionPickerField::abrir() {
    if (_dialogOpen) co_return;
    _dialogOpen = true;
    // The field may be destroyed while the dialog is open; the coroutine then resumes with a null
    // pointer and leaves the member alone.
    QPointer<OptionPickerField> self(this);
    // The factory captures this copy and not the field, so the dialog does not depend on the
    // field's lifetime. Whatever the callbacks themselves capture must still outlive the dialog.
    const Options options = _options;
    ViewFactory factory = [options]() -> QWidget* { return new OptionPickerDialog(options); };
    co_await Navigation::showView(ViewKind::dialog, factory);
    if (self) self->_dialogOpen = false;
}

void OptionPickerField::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the row and released outside opens nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // An event handler cannot wait for a coroutine, so the task is started detached and the
    // handler returns while the dialog is open.
    runDetached(abrir(), QStringLiteral("seletor de opções"));
}
