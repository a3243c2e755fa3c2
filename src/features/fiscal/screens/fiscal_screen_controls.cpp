/*
 * Draws and wires the small controls the fiscal pages are made of. A value comes in through a
 * setter, which only updates the display, and a user's change goes out through the callback given
 * at construction; keeping the two apart lets a screen refresh its controls without triggering new
 * edits. The switch and the check box flip by themselves before reporting, whereas the stepper's
 * buttons only ask for a new value and wait for it to come back through setValue(). Colours come
 * from the "themeRole" property and the palette.
 */
#include "features/fiscal/screens/fiscal_screen_controls.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/fiscal/widgets/fiscal_form_widgets.h"
#include "features/fiscal/widgets/fiscal_section_card.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace FiscalScreenControls {

namespace {

// A style sheet matches its rules against a dynamic property when the widget is polished. After
// "themeRole" changes on a widget already shown, the old look stays until it is polished again.
void repolish(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

}  // namespace

// Icon and caption are two labels inside the button because they need different fonts, and a push
// button's own text has just one. Their object names matter: setIconText() finds them by name. The
// stretch on both sides keeps the pair centred.
QPushButton* iconTextButton(const QString& icon, const QString& text, const QString& role,
                            const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty("themeRole", role);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(38);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(12, 0, 14, 0);
    row->setSpacing(6);
    row->addStretch(1);
    auto* glyph = new QLabel(button);
    glyph->setObjectName(QStringLiteral("buttonIcon"));
    glyph->setFont(AppFonts::iconFont(18));
    // Both labels let the mouse through, so a press on the icon or the caption lands on the button
    // itself.
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* caption = new QLabel(button);
    caption->setObjectName(QStringLiteral("buttonCaption"));
    caption->setFont(robotoMedium(14));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(glyph);
    row->addWidget(caption);
    row->addStretch(1);
    // Comes last, since it looks up the two labels created above.
    setIconText(button, icon, text);
    return button;
}

// The trailing widget is added without a check, so callers must pass one. It may have no parent
// yet; the layout gives it the bar as parent.
QWidget* pageBar(const QString& name, const QString& title, std::function<void()> onBack,
                 QWidget* trailing, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(name);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setProperty("themeRole", QStringLiteral("card"));
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 12, 0);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setProperty("themeRole", QStringLiteral("iconButton"));
    back->setText(MaterialIcons::arrowBack);
    back->setFont(AppFonts::iconFont(24));
    // With the bar as context object, the connection ends when the bar is destroyed.
    QObject::connect(back, &QToolButton::clicked, bar, std::move(onBack));
    row->addWidget(back);
    auto* heading = new QLabel(title, bar);
    heading->setObjectName(QStringLiteral("appBarTitle"));
    heading->setFont(robotoBold(16));
    heading->setProperty("themeRole", QStringLiteral("bodyText"));
    // The title takes all the spare width, which pushes the trailing widget to the far end.
    row->addWidget(heading, 1);
    row->addWidget(trailing);
    return bar;
}

// Works only on a button made by iconTextButton(): both labels are used without a null check.
void setIconText(QPushButton* button, const QString& icon, const QString& text) {
    auto* glyph = button->findChild<QLabel*>(QStringLiteral("buttonIcon"));
    auto* caption = button->findChild<QLabel*>(QStringLiteral("buttonCaption"));
    glyph->setText(icon);
    glyph->setVisible(!icon.isEmpty());
    caption->setText(text);
    // The button's own text is empty, so its size hint knows nothing of the caption and the width
    // has to be set by hand. Of the 60 pixels, 26 are the side margins and 6 the gap, which leaves
    // 28 for the icon. A caption 100 wide gives a minimum of 160.
    button->setMinimumWidth(caption->fontMetrics().horizontalAdvance(text) + 60);
}

// Being checkable, the base class flips the state on a click; this class adds only the size and
// the drawing.
Toggle::Toggle(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

Toggle::~Toggle() = default;

void Toggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = palette().color(QPalette::Highlight);
    QColor track = isChecked() ? accent : palette().color(QPalette::Mid);
    // Disabled, only the track fades; the thumb is drawn as usual.
    if (!isEnabled()) track.setAlphaF(0.4F);
    painter.setPen(Qt::NoPen);
    painter.setBrush(track);
    // At the fixed 40 by 22 size the track is 16 high, so a radius of 8 makes its ends fully
    // round.
    painter.drawRoundedRect(QRectF(0, 3, width(), height() - 6), 8, 8);
    // A thin rim keeps the white thumb visible on a light card while the switch is off.
    QColor rim = palette().color(QPalette::Mid).darker(130);
    rim.setAlphaF(0.8F);
    painter.setPen(QPen(rim, 1));
    painter.setBrush(Qt::white);
    // With a height of 22 the thumb is 19 across. Its left edge sits at 1.5 when off and at 40 -
    // 19 - 1.5 = 19.5 when on, the same gap on either side.
    const qreal d = height() - 3;
    const qreal x = isChecked() ? width() - d - 1.5 : 1.5;
    painter.drawEllipse(QRectF(x, 1.5, d, d));
}

SwitchTile::SwitchTile(const QString& title, const QString& hint,
                       std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    _toggle = new Toggle(this);
    _toggle->setObjectName(QStringLiteral("switchTileToggle"));
    // Listens to clicked, not toggled: setChecked() emits only the latter, so setValue() never
    // reports a change the user did not make. The callback is called unchecked and must not be
    // empty.
    connect(_toggle, &Toggle::clicked, this,
            [onChanged = std::move(onChanged)](bool on) { onChanged(on); });
    row->addWidget(_toggle, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* heading = new QLabel(title, this);
    heading->setFont(robotoBold(14));
    heading->setProperty("themeRole", QStringLiteral("bodyText"));
    texts->addWidget(heading);
    if (!hint.isEmpty()) {
        auto* small = new QLabel(hint, this);
        small->setWordWrap(true);
        small->setFont(robotoRegular(12));
        small->setProperty("themeRole", QStringLiteral("hint"));
        texts->addWidget(small);
    }
    row->addLayout(texts, 1);
}

SwitchTile::~SwitchTile() = default;

void SwitchTile::setValue(bool on) {
    _toggle->setChecked(on);
}

CheckboxTile::CheckboxTile(const QString& label, std::function<void(bool)> onChanged,
                           QWidget* parent)
    : QWidget(parent), _onChanged(std::move(onChanged)) {
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(10);
    _box = new QLabel(this);
    _box->setObjectName(QStringLiteral("checkboxTileBox"));
    _box->setFont(AppFonts::iconFont(22));
    row->addWidget(_box);
    _label = new QLabel(label, this);
    _label->setObjectName(QStringLiteral("checkboxTileLabel"));
    _label->setWordWrap(true);
    _label->setProperty("themeRole", QStringLiteral("bodyText"));
    row->addWidget(_label, 1);
    // Needs both labels, so it runs once they exist; it gives the box its first glyph.
    paintBox();
}

CheckboxTile::~CheckboxTile() = default;

// Changes the display without calling _onChanged; only a click reports.
void CheckboxTile::setValue(bool on) {
    _on = on;
    paintBox();
}

// Only the cursor is handled here; the greyed look follows from setEnabled(), which leads to
// changeEvent() and from there to paintBox().
void CheckboxTile::setActive(bool active) {
    setEnabled(active);
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Disabled wins over checked: a checked tile that is disabled keeps its tick but takes the "hint"
// role. Both labels are polished again because their roles may have changed.
void CheckboxTile::paintBox() {
    _box->setText(_on ? MaterialIcons::checkBox : MaterialIcons::checkBoxOutlineBlank);
    const bool active = isEnabled();
    _box->setProperty("themeRole", !active ? QStringLiteral("hint")
                                   : _on   ? QStringLiteral("primaryText")
                                           : QStringLiteral("bodyText"));
    _label->setProperty("themeRole", active ? QStringLiteral("bodyText") : QStringLiteral("hint"));
    repolish(_box);
    repolish(_label);
}

void CheckboxTile::mouseReleaseEvent(QMouseEvent* event) {
    // The click counts on release and only inside the row, so a user who pressed by mistake can
    // drag away and let go without changing anything.
    if (!isEnabled() || event->button() != Qt::LeftButton ||
        !rect().contains(event->position().toPoint()))
        return;
    setValue(!_on);
    // Called after the flip, so the callback gets the new state: a click on an unchecked tile
    // reports true.
    if (_onChanged) _onChanged(_on);
}

void CheckboxTile::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Also reached when a parent is enabled or disabled, so the tile's colours follow its real
    // state and not just setActive().
    if (event->type() == QEvent::EnabledChange) paintBox();
}

// The header is a plain widget watched through an event filter, so it needs no class of its own to
// react to clicks. The badge may be null; otherwise the header becomes its parent.
ExpandableSection::ExpandableSection(const QString& icon, const QString& title, bool open,
                                     QWidget* badge, QWidget* parent)
    : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new FiscalSectionCard(QString(), this);
    outer->addWidget(card);
    _header = new QWidget(card);
    _header->setObjectName(QStringLiteral("sectionHeader"));
    _header->setCursor(Qt::PointingHandCursor);
    _header->installEventFilter(this);
    auto* row = new QHBoxLayout(_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* glyph = new QLabel(icon, _header);
    glyph->setFont(AppFonts::iconFont(22));
    glyph->setProperty("themeRole", QStringLiteral("primaryText"));
    row->addWidget(glyph);
    auto* heading = new QLabel(title, _header);
    heading->setObjectName(QStringLiteral("sectionTitle"));
    heading->setFont(robotoBold(14));
    heading->setProperty("themeRole", QStringLiteral("primaryText"));
    row->addWidget(heading);
    if (badge) {
        badge->setParent(_header);
        row->addWidget(badge);
    }
    row->addStretch(1);
    _arrow = new QLabel(_header);
    _arrow->setObjectName(QStringLiteral("sectionArrow"));
    _arrow->setFont(AppFonts::iconFont(24));
    _arrow->setProperty("themeRole", QStringLiteral("hint"));
    row->addWidget(_arrow);
    card->content()->addWidget(_header);
    _body = new QWidget(card);
    auto* bodyColumn = new QVBoxLayout(_body);
    bodyColumn->setContentsMargins(0, 12, 0, 0);
    bodyColumn->setSpacing(12);
    auto* divider = new QFrame(_body);
    divider->setFrameShape(QFrame::HLine);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    bodyColumn->addWidget(divider);
    // The callers' widgets go into this inner layout, below the divider, so hiding _body hides
    // them together with it.
    _content = new QVBoxLayout;
    _content->setSpacing(12);
    bodyColumn->addLayout(_content);
    card->content()->addWidget(_body);
    // Must stay last: it uses _body and _arrow, and brings both in line with the initial state.
    setOpen(open);
}

ExpandableSection::~ExpandableSection() = default;

void ExpandableSection::setOpen(bool open) {
    _open = open;
    // A hidden widget takes no room in its layout, so a closed card shrinks to its header.
    _body->setVisible(open);
    _arrow->setText(open ? MaterialIcons::expandLess : MaterialIcons::expandMore);
}

bool ExpandableSection::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _header && event->type() == QEvent::MouseButtonRelease) {
        setOpen(!_open);
        // Returning true ends the handling of the release here; other events go on to the base
        // class.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// _value is the last value received through setValue(), not what the field happens to show.
// Neither the buttons nor commit() change it; they pass the wanted number to _onChanged, which
// must be set, and the owner answers with setValue().
StepperField::StepperField(const QString& label, std::function<void(qint64)> onChanged,
                           QWidget* parent)
    : QWidget(parent), _onChanged(std::move(onChanged)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new FieldLabel(label, this));
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("stepperBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("themeRole", QStringLiteral("fiscalStepper"));
    box->setMinimumHeight(40);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);
    const auto button = [box](const QString& glyph, const char* name) {
        auto* b = new QToolButton(box);
        b->setObjectName(QLatin1String(name));
        b->setProperty("themeRole", QStringLiteral("iconButton"));
        b->setText(glyph);
        b->setFont(AppFonts::iconFont(20));
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    _minus = button(MaterialIcons::remove, "stepperMinus");
    _plus = button(MaterialIcons::add, "stepperPlus");
    _field = new QLineEdit(box);
    _field->setObjectName(QStringLiteral("stepperValue"));
    _field->setAlignment(Qt::AlignCenter);
    _field->setFrame(false);
    _field->setProperty("themeRole", QStringLiteral("fiscalSearch"));
    // Matches the initial _value of 0, so field and value agree before the first setValue().
    _field->setText(QStringLiteral("0"));
    row->addWidget(_minus);
    row->addWidget(_field, 1);
    row->addWidget(_plus);
    column->addWidget(box);
    // Both buttons count from _value, not from text still being typed. No limit is applied here:
    // at 0, minus reports -1 and the controller decides what becomes of it.
    connect(_minus, &QToolButton::clicked, this, [this] { _onChanged(_value - 1); });
    connect(_plus, &QToolButton::clicked, this, [this] { _onChanged(_value + 1); });
    // Fires on Enter or on loss of focus, so half-typed numbers are not reported at each key.
    connect(_field, &QLineEdit::editingFinished, this, [this] { commit(); });
}

StepperField::~StepperField() = default;

void StepperField::setValue(qint64 value) {
    _value = value;
    bool ok = false;
    const qint64 shown = _field->text().trimmed().toLongLong(&ok);
    // Compares numbers, not text: with a value of 7, a field reading "007" is left alone, which
    // also keeps the cursor in place. Empty or unreadable text fails to parse and is replaced.
    if (!ok || shown != value) _field->setText(QString::number(value));
}

void StepperField::commit() {
    bool ok = false;
    const qint64 typed = _field->text().trimmed().toLongLong(&ok);
    // Empty text, "12a", "1.000" and numbers too large for 64 bits all fail to parse. The last
    // known value is shown again and nothing is reported.
    if (!ok) {
        _field->setText(QString::number(_value));
        return;
    }
    // The controller clamps: a typed -5 shows as 0 once the settings come back.
    _onChanged(typed);
}

}  // namespace FiscalScreenControls
