/*
 * Lays out a search row, a tappable header and an area of filters that the header shows or hides,
 * taking all report values from the callbacks in _source. A tap or Enter hands the change to a
 * callback, and refresh() later reads the report back into the controls. Nothing here calls
 * refresh() after construction, so the owner does so whenever the report changes. The searchText,
 * setSearchText, periodText and groups callbacks are called without a test and have to be set;
 * pickPeriod may be left empty.
 */
#include "features/reports/widgets/report_filter_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "common/widgets/custom_ink_well_widget.h"
#include "common/widgets/flow_layout.h"
#include "common/widgets/theme_role_colors.h"
#include "features/reports/widgets/report_ui.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

// The panel header's arrow: half a turn in 200 ms as the panel opens or closes.
class TurningArrow final : public QWidget {
public:
    static constexpr int turnMs = 200;

    explicit TurningArrow(QWidget* parent)
        : QWidget(parent), _colors(this), _turn(new QVariantAnimation(this)) {
        setFixedSize(24, 24);
        _turn->setDuration(turnMs);
        // Keeping each step in _angle lets paintEvent() draw it and lets setOpen() start from
        // wherever the arrow stands.
        connect(_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
            _angle = angle.toReal();
            update();
        });
    }
    // Starts from the current angle, so a tap in mid-turn reverses without a jump: closed again at
    // 90 degrees, the arrow goes from 90 to 0, still over the full 200 ms.
    void setOpen(bool open) {
        _turn->stop();
        _turn->setStartValue(_angle);
        _turn->setEndValue(open ? 180.0 : 0.0);
        _turn->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // With the origin moved to the middle, the rotation turns the glyph about its own centre;
        // the rectangle from -12 to 12 is then the whole 24 pixel square.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(_angle);
        p.setPen(_colors.text(QStringLiteral("hint")));
        p.setFont(AppFonts::iconFont(22));
        p.drawText(QRectF(-12, -12, 24, 24), Qt::AlignCenter, MaterialIcons::expandMore);
    }

private:
    ThemeRoleColors _colors;
    QVariantAnimation* _turn;
    qreal _angle = 0;
};

// The rows are built before refresh(), which writes to the period text, the badge, the search
// button and the filter area. The area starts hidden to agree with _open being false. The period
// chip enters the flow first and is never taken out again, so it stays ahead of the filter
// buttons.
ReportFilterPanel::ReportFilterPanel(ReportFilterPanelSource source, QWidget* parent)
    : QWidget(parent), _source(std::move(source)) {
    setObjectName(name("FilterPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 6);
    column->setSpacing(8);
    column->addWidget(buildSearch());
    column->addWidget(buildHeader());
    _filters = new QWidget(this);
    _filters->setObjectName(name("Filters"));
    auto* flow = new FlowLayout(8, 8, _filters);
    flow->addWidget(buildPeriodChip(_filters));
    column->addWidget(_filters);
    _filters->setVisible(false);
    refresh();
}

ReportFilterPanel::~ReportFilterPanel() {
    // The QPointer empties itself when a closed dropdown is deleted, so this reaches only one that
    // still exists.
    if (_dropdown) _dropdown->close();
}

QString ReportFilterPanel::name(const char* suffix) const {
    return _source.namePrefix + QLatin1String(suffix);
}

QWidget* ReportFilterPanel::buildPeriodChip(QWidget* parent) {
    _periodChip = new QPushButton(parent);
    _periodChip->setObjectName(name("PeriodChip"));
    _periodChip->setCursor(Qt::PointingHandCursor);
    _periodChip->setFixedHeight(34);
    // The 17 pixel radius is half the fixed height of 34, which makes the ends full half circles;
    // change the two together.
    _periodChip->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: none; border-radius: 17px; }"
                       "QLabel { color: #FFFFFF; background: transparent; }")
            .arg(ReportUi::css(_source.accent)));
    auto* inside = new QHBoxLayout(_periodChip);
    inside->setContentsMargins(12, 0, 14, 0);
    inside->setSpacing(6);
    QLabel* icon = ReportUi::glyph(MaterialIcons::calendarToday, "", 16, nullptr, _periodChip);
    icon->setObjectName(name("PeriodIcon"));
    inside->addWidget(icon);
    _periodText = ReportUi::label(QString(), "", robotoMedium(12), nullptr, _periodChip);
    _periodText->setObjectName(name("PeriodText"));
    inside->addWidget(_periodText);
    // Only asks for a new period. The chip shows it once refresh() has read periodText() again.
    connect(_periodChip, &QPushButton::clicked, this, [this] {
        if (_source.pickPeriod) _source.pickPeriod();
    });
    return _periodChip;
}

QWidget* ReportFilterPanel::buildSearch() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    _search = new QLineEdit(box);
    _search->setObjectName(name("Search"));
    _search->setProperty("themeRole", QStringLiteral("reportSearch"));
    _search->setPlaceholderText(_source.searchHint);
    _search->setFixedHeight(36);
    _search->setFont(robotoRegular(13));
    // Enter sends the text as it stands, even over a search already in force, and an empty field
    // is sent as no search at all.
    connect(_search, &QLineEdit::returnPressed, this, [this] {
        const QString text = _search->text();
        _source.setSearchText(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    });
    row->addWidget(_search, 1);
    _searchAction = new QToolButton(box);
    _searchAction->setObjectName(name("SearchAction"));
    _searchAction->setProperty("themeRole", QStringLiteral("iconButton"));
    _searchAction->setFont(AppFonts::iconFont(22));
    _searchAction->setCursor(Qt::PointingHandCursor);
    connect(_searchAction, &QToolButton::clicked, this, &ReportFilterPanel::submitSearch);
    row->addWidget(_searchAction);
    return box;
}

QWidget* ReportFilterPanel::buildHeader() {
    auto* header = new QWidget;
    header->setObjectName(name("FilterHeader"));
    header->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(6);
    QLabel* icon = ReportUi::glyph(_source.filterGlyph, "", 20, "hint", header);
    icon->setObjectName(name("FilterIcon"));
    row->addWidget(icon);
    QLabel* title =
        ReportUi::label(QStringLiteral("Filtros"), "", robotoMedium(13), "bodyText", header);
    title->setObjectName(name("FilterTitle"));
    row->addWidget(title);
    _badge = ReportUi::label(QString(), "", robotoBold(11), nullptr, header);
    _badge->setObjectName(name("FilterBadge"));
    _badge->setAlignment(Qt::AlignCenter);
    // Twice the 10 pixel corner radius, so a single digit still leaves room for both rounded ends.
    _badge->setMinimumWidth(20);
    _badge->setStyleSheet(QStringLiteral("QLabel { color: #FFFFFF; background-color: %1; "
                                         "border-radius: 10px; padding: 1px 6px; }")
                              .arg(ReportUi::css(_source.accent)));
    row->addWidget(_badge);
    row->addStretch(1);
    _arrow = new TurningArrow(header);
    row->addWidget(_arrow);
    // Has the style paint the background that toggleOpen() sets through a style sheet.
    header->setAttribute(Qt::WA_StyledBackground);
    _header = header;
    return new CustomInkWellWidget(header, [this] { toggleOpen(); }, 8, std::nullopt, this);
}

// One button with two jobs, chosen by the report's search and not by the text in the field. With a
// search in force it empties the field and clears the search, even if the field has been edited
// since; otherwise it sends the field's text, and an empty field does nothing.
void ReportFilterPanel::submitSearch() {
    if (_source.searchText()) {
        _search->clear();
        _source.setSearchText(std::nullopt);
        return;
    }
    const QString text = _search->text();
    if (text.isEmpty()) return;
    _source.setSearchText(text);
}

void ReportFilterPanel::toggleOpen() {
    _open = !_open;
    _filters->setVisible(_open);
    _arrow->setOpen(_open);
    // The selector names the header itself, so the tint does not spread to the labels inside it.
    // Closing sets an empty sheet, which takes the tint away.
    if (_source.tintedWhileOpen)
        _header->setStyleSheet(
            _open ? QStringLiteral("QWidget#%1 { background-color: %2; border-radius: 8px; }")
                        .arg(_header->objectName(), ReportUi::css(_source.accent, 0.08F))
                  : QString());
}

// Counts groups, not chosen values: with 2 of 5 chosen in one group and 3 of 3 in another the
// result is 1, as a group with everything chosen is not narrowed.
int ReportFilterPanel::activeFilterCount(const QList<ReportFilterGroup>& groups) {
    int count = 0;
    for (const ReportFilterGroup& group : groups)
        if (group.isNarrowed()) ++count;
    return count;
}

// Matches buttons to groups by name, so names have to be unique within a report. A kept button
// goes on using the copy of the group it was created with; only its choice is read afresh, through
// that copy's chosen callback.
void ReportFilterPanel::rebuildButtons(const QList<ReportFilterGroup>& groups) {
    // Buttons that stay are kept (an open dropdown hangs from one); the others come and go.
    QList<ReportFilterButton*> kept;
    for (const ReportFilterGroup& group : groups) {
        ReportFilterButton* button = nullptr;
        for (ReportFilterButton* existing : std::as_const(_buttons))
            if (existing->group().name == group.name) button = existing;
        if (!button) {
            button = new ReportFilterButton(group, _source.accent, _filters);
            button->setObjectName(name("Filter_") + group.name);
            connect(button, &QAbstractButton::clicked, this, [this, button] {
                // Closes the dropdown before the pointer to it is replaced, so that no more than
                // one is open.
                if (_dropdown) _dropdown->close();
                _dropdown = ReportFilterDropdown::openUnder(button, _source.accent);
            });
        }
        kept.append(button);
    }
    // Deletion waits for the event loop because this can run inside a click on a chip whose
    // dropdown is a child of the departing button; deleting at once would destroy both under the
    // running handler.
    for (ReportFilterButton* button : std::as_const(_buttons))
        if (!kept.contains(button)) button->deleteLater();
    QLayout* flow = _filters->layout();
    // Taking all of them out and adding them again puts them in the order of the groups. With A
    // and C present and B new between them, adding B alone would give A, C, B.
    for (ReportFilterButton* button : std::as_const(kept)) flow->removeWidget(button);
    for (ReportFilterButton* button : std::as_const(kept)) {
        flow->addWidget(button);
        // The width depends on whether the group is narrowed, which changes outside the button, so
        // the layout has to be told to measure it again.
        button->updateGeometry();
        button->update();
    }
    _buttons = kept;
}

// Reads the groups once, so the badge and the buttons show the same state. The search field's text
// is left alone, which keeps what the user is typing.
void ReportFilterPanel::refresh() {
    _periodText->setText(_source.periodText());
    // A button does not size itself by the labels laid inside it.
    _periodChip->setFixedWidth(_periodChip->layout()->sizeHint().width());
    const QList<ReportFilterGroup> groups = _source.groups();
    const int narrowed = activeFilterCount(groups);
    _badge->setText(QString::number(narrowed));
    _badge->setVisible(narrowed > 0);
    // The same test that submitSearch() makes, so the icon agrees with what a tap will do.
    _searchAction->setText(_source.searchText() ? MaterialIcons::close : MaterialIcons::search);
    rebuildButtons(groups);
    if (_dropdown) _dropdown->refresh();
}
