/*
 * Draws the chips, buttons and dropdowns a report filters with, while the choice itself stays
 * behind the callbacks of ReportFilterGroup. A button and its dropdown each hold a copy of the
 * group and ask chosen() again when they paint, measure or refresh. A click on a chip in the
 * dropdown goes out through toggle, and refresh() then reads the choice back into the chips. A
 * button is not notified of a new choice, so its owner has to have it measured and repainted.
 */
#include "features/reports/widgets/report_filter_widgets.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "common/widgets/flow_layout.h"
#include "common/widgets/theme_role_colors.h"
#include "features/reports/widgets/report_ui.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int chipHeight = 30;
constexpr int buttonHeight = 34;
// Room for the tick box: 16 pixels to draw it in and 4 of gap before the text.
constexpr int tickWidth = 20;

QColor faded(QColor colour, float opacity) {
    colour.setAlphaF(colour.alphaF() * opacity);
    return colour;
}

void fillPill(QPainter& p, const QRectF& area, qreal radius, const QColor& fill,
              const QColor& edge) {
    QPainterPath path;
    path.addRoundedRect(area, radius, radius);
    p.fillPath(path, fill);
    p.setPen(QPen(edge, 1));
    p.drawPath(path);
}

}  // namespace

// A click does not select the chip by itself; the owner answers the clicked signal and calls
// setSelected(). The chip starts unselected with its tone at 0, so a first selection is eased in
// too.
ReportChip::ReportChip(const QString& text, QColor accent, bool withTickBox, QWidget* parent)
    : QAbstractButton(parent),
      _accent(accent),
      _withTickBox(withTickBox),
      _colors(std::make_unique<ThemeRoleColors>(this)),
      _tone(new QVariantAnimation(this)) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFont(robotoMedium(12));
    _tone->setDuration(toneMs);
    connect(_tone, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _toneValue = value.toReal();
        update();
    });
}

ReportChip::~ReportChip() = default;

// An unchanged state returns at once, so repeated refreshes do not restart the animation. A change
// in mid-course starts from the tone reached: deselected at 0.4, the chip eases from 0.4 to 0.
void ReportChip::setSelected(bool selected) {
    if (selected == _selected) return;
    _selected = selected;
    setProperty("selected", selected);
    _tone->stop();
    _tone->setStartValue(_toneValue);
    _tone->setEndValue(selected ? 1.0 : 0.0);
    _tone->start();
}

QSize ReportChip::sizeHint() const {
    // The 28 is the 14 pixel margin paintEvent() leaves on each side. A text 50 wide gives 78, or
    // 98 with a tick box.
    return {fontMetrics().horizontalAdvance(text()) + 28 + (_withTickBox ? tickWidth : 0),
            chipHeight};
}

// Blends each channel, opacity included, by the tone: from 0.2 to 1.0 at a tone of 0.25 gives 0.4.
// The tone runs between 0 and 1, which keeps the results within the range fromRgbF() accepts.
QColor ReportChip::mix(const QColor& rest, const QColor& chosen) const {
    const auto channel = [this](float a, float b) { return a + (b - a) * float(_toneValue); };
    return QColor::fromRgbF(channel(rest.redF(), chosen.redF()),
                            channel(rest.greenF(), chosen.greenF()),
                            channel(rest.blueF(), chosen.blueF()),
                            channel(rest.alphaF(), chosen.alphaF()));
}

void ReportChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor hint = _colors->text(QStringLiteral("hint"));
    // Half a pixel in on each side, so that the one pixel outline falls on whole pixels and is not
    // cut off at the widget's edge.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    fillPill(p, area, area.height() / 2, mix(faded(hint, 0.12F), _accent),
             mix(faded(hint, 0.5F), _accent));
    const QColor ink = mix(_colors->text(QStringLiteral("secondaryText")), QColor(Qt::white));
    p.setPen(ink);
    QRect textArea = rect().adjusted(14, 0, -14, 0);
    // The tick follows _selected and flips at once, while the colours around it are still easing.
    // The text is then centred in what remains to the right of the box.
    if (_withTickBox) {
        p.setFont(AppFonts::iconFont(16));
        p.drawText(QRect(textArea.left(), 0, tickWidth - 4, height()), Qt::AlignCenter,
                   _selected ? MaterialIcons::checkBox : MaterialIcons::checkBoxOutlineBlank);
        textArea.setLeft(textArea.left() + tickWidth);
    }
    p.setFont(font());
    p.drawText(textArea, Qt::AlignCenter, text());
}

// Everything chosen counts the same as nothing chosen. With 3 options, 1 or 2 chosen is narrowed
// while 0 or 3 is not, and a group with a single option never is. Without a chosen callback the
// count is 0. Only the sizes are compared, not the values.
bool ReportFilterGroup::isNarrowed() const {
    const qsizetype count = chosen ? chosen().size() : 0;
    return count >= 1 && count < options.size();
}

ReportFilterGroup ReportFilterGroup::deliveryOrigin(std::function<QStringList()> chosen,
                                                    std::function<void(const QString&)> toggle) {
    // Filled by position, so the order here has to follow the order of the struct's fields. The
    // first text of each option is the value given to toggle and looked up in chosen(); the second
    // is only shown.
    return {QStringLiteral("Origem"),
            MaterialIcons::person,
            QStringLiteral("Origem do delivery"),
            {Option{QStringLiteral("guest"), QStringLiteral("Sem login")},
             Option{QStringLiteral("logged"), QStringLiteral("Com login")},
             Option{QStringLiteral("app"), QStringLiteral("Feito pelo app")}},
            std::move(chosen),
            std::move(toggle)};
}

ReportFilterGroup ReportFilterGroup::paymentMethod(std::function<QStringList()> chosen,
                                                   std::function<void(const QString&)> toggle) {
    // The values are plain keys that have to match those in chosen() exactly, accents included:
    // "credito" is the value, "Cartão de crédito" merely its label.
    return {QStringLiteral("Pagamento"),
            MaterialIcons::payments,
            QStringLiteral("Forma de pagamento"),
            {Option{QStringLiteral("dinheiro"), QStringLiteral("Dinheiro")},
             Option{QStringLiteral("pix"), QStringLiteral("PIX")},
             Option{QStringLiteral("credito"), QStringLiteral("Cartão de crédito")},
             Option{QStringLiteral("debito"), QStringLiteral("Cartão de débito")},
             Option{QStringLiteral("crediario"), QStringLiteral("Crediário")}},
            std::move(chosen),
            std::move(toggle)};
}

ReportFilterButton::ReportFilterButton(ReportFilterGroup group, QColor accent, QWidget* parent)
    : QAbstractButton(parent),
      _group(std::move(group)),
      _accent(accent),
      _colors(std::make_unique<ThemeRoleColors>(this)) {
    // The parameter has been moved from by now, so the name is read from the member.
    setText(_group.name);
    setCursor(Qt::PointingHandCursor);
    setFont(robotoMedium(12));
}

ReportFilterButton::~ReportFilterButton() = default;

// Has to follow the steps of paintEvent(): margins of 10 on both sides, 24 for the icon, 22 for
// the gap and arrow, and 24 more for the count while narrowed. A text 60 wide gives 126, or 150
// when narrowed.
QSize ReportFilterButton::sizeHint() const {
    const int count = _group.isNarrowed() ? 24 : 0;
    return {fontMetrics().horizontalAdvance(text()) + 20 + 24 + count + 22, buttonHeight};
}

void ReportFilterButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool narrowed = _group.isNarrowed();
    const QColor hint = _colors->text(QStringLiteral("hint"));
    const QColor ink = narrowed ? ReportUi::onCard(_accent, this)
                                : _colors->text(QStringLiteral("secondaryText"));
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    fillPill(p, area, 10, narrowed ? faded(_accent, 0.08F) : faded(hint, 0.12F),
             narrowed ? faded(_accent, 0.4F) : faded(hint, 0.5F));
    // The left edge of the next part; each part drawn moves it on by its own width and gap.
    int x = 10;
    p.setPen(ink);
    p.setFont(AppFonts::iconFont(18));
    p.drawText(QRect(x, 0, 20, height()), Qt::AlignCenter, _group.glyph);
    x += 24;
    p.setFont(font());
    const int textWidth = fontMetrics().horizontalAdvance(text());
    p.drawText(QRect(x, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    x += textWidth + 4;
    // A narrowed group surely has a chosen callback, so it is called below without a test. The dot
    // is 18 across and x moves on by 22, leaving 4 before the arrow.
    if (narrowed) {
        const QRectF dot(x, (height() - 18) / 2.0, 18, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(_accent);
        p.drawEllipse(dot);
        p.setPen(Qt::white);
        p.setFont(robotoBold(10));
        p.drawText(dot, Qt::AlignCenter, QString::number(_group.chosen().size()));
        x += 22;
    }
    p.setPen(ink);
    p.setFont(AppFonts::iconFont(18));
    p.drawText(QRect(x, 0, 18, height()), Qt::AlignCenter, MaterialIcons::arrowDropDown);
}

ReportFilterDropdown::ReportFilterDropdown(ReportFilterGroup group, QColor accent,
                                           QWidget* parent)
    : QFrame(parent, Qt::Popup), _group(std::move(group)) {
    setObjectName(QStringLiteral("reportFilterDropdown_") + _group.name);
    setProperty("themeRole", QStringLiteral("reportDropdown"));
    setAttribute(Qt::WA_StyledBackground);
    // Closing also deletes the dropdown, so it has to be created with new, and a pointer kept to
    // it has to notice the deletion, as a QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    setMaximumWidth(maxWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);
    column->addWidget(ReportUi::label(_group.title, "reportFilterDropdownTitle", robotoRegular(11),
                                      "hint", this));
    auto* holder = new QWidget(this);
    auto* flow = new FlowLayout(8, 8, holder);
    for (const ReportFilterGroup::Option& option : std::as_const(_group.options)) {
        auto* chip = new ReportChip(option.label, accent, true, holder);
        chip->setObjectName(QStringLiteral("reportFilterOption_") + option.value);
        // The value is captured by copy because the handler outlives the loop. The toggle comes
        // before refresh(), which would otherwise read the old choice.
        connect(chip, &QAbstractButton::clicked, this, [this, value = option.value] {
            if (_group.toggle) _group.toggle(value);
            refresh();
        });
        flow->addWidget(chip);
        _chips.append({option.value, chip});
    }
    column->addWidget(holder);
    refresh();
}

ReportFilterDropdown::~ReportFilterDropdown() = default;

// The button becomes the parent, so a dropdown still open is deleted along with its button.
ReportFilterDropdown* ReportFilterDropdown::openUnder(ReportFilterButton* button, QColor accent) {
    auto* dropdown = new ReportFilterDropdown(button->group(), accent, button);
    dropdown->setFixedWidth(maxWidth);
    // The chips wrap at this width: the height is the one they need there, not that of one row.
    dropdown->resize(maxWidth, dropdown->layout()->totalHeightForWidth(maxWidth));
    // A popup is a window of its own and is placed in screen coordinates, hence the mapping; it is
    // moved before being shown so that it appears in place.
    dropdown->move(button->mapToGlobal(QPoint(0, button->height() + 6)));
    dropdown->show();
    return dropdown;
}

// Without a chosen callback all chips are deselected. Calling this repeatedly is harmless, as
// setSelected() ignores a state it already has.
void ReportFilterDropdown::refresh() {
    const QStringList chosen = _group.chosen ? _group.chosen() : QStringList();
    for (const auto& [value, chip] : std::as_const(_chips)) chip->setSelected(chosen.contains(value));
}

// Gives null when no option has that value.
ReportChip* ReportFilterDropdown::chip(const QString& value) const {
    for (const auto& [name, chip] : _chips)
        if (name == value) return chip;
    return nullptr;
}
