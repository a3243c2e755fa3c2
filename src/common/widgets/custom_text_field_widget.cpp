/*
 * Assembles a text input from an options struct: an optional title, a box holding a prefix and the
 * editor, and an optional divider below. The constructor builds the parts from top to bottom, and
 * the box must exist before the prefix and the editor, which become its children. Text, password
 * and focus calls are passed on to the editor. The box is a plain widget whose painting is done
 * here through an event filter, from the fill and primary colours that arrive through the
 * properties.
 */
#include "common/widgets/custom_text_field_widget.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include "common/widgets/code_picker_widget.h"
#include "common/widgets/text_input_editor.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "util/app_assets.h"
#include "util/character_filter_formatter.h"

CustomTextFieldWidget::CustomTextFieldWidget(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
    setObjectName(QStringLiteral("customTextField"));
    setProperty("themeRole", QStringLiteral("textFieldBox"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (_options.showTitle) {
        // Without a title text the hint serves as the title too. A title that is set but empty
        // stays empty, since value_or looks only at whether there is a value.
        auto* title = new QLabel(_options.titleText.value_or(_options.hintText), this);
        title->setObjectName(QStringLiteral("fieldTitle"));
        title->setProperty("themeRole", QStringLiteral("bodyText"));
        title->setFont(robotoRegular(titlePixelSize));
        title->setTextFormat(Qt::PlainText);
        column->addWidget(title);
        column->addSpacing(5);
    }

    // The box paints itself (filled, outlined in a colour the caller may choose).
    _box = new QWidget(this);
    _box->setObjectName(QStringLiteral("fieldBox"));
    // Routes the box's paint events to eventFilter, which draws the fill and the outline. Without
    // it the box would stay a bare widget.
    _box->installEventFilter(this);
    // A minimum and not a fixed height, so an editor of several lines can make the box taller.
    _box->setMinimumHeight(50);
    auto* row = new QHBoxLayout(_box);
    row->setContentsMargins(0, 0, 10, 0);
    row->setSpacing(0);
    // The prefix goes into the row before the editor, which puts it on the left; the editor then
    // takes the remaining width through its stretch of 1.
    addPrefix(row);
    _editor = buildEditor();
    row->addWidget(_editor, 1);
    column->addWidget(_box);
    // Focus given to this widget goes on to the editor, so callers can use the field itself as a
    // focus target.
    setFocusProxy(_editor);

    if (_options.divider) {
        auto* dividerRow = new QHBoxLayout;
        dividerRow->setContentsMargins(20, 0, 20, 0);
        auto* divider = new QFrame(this);
        divider->setObjectName(QStringLiteral("fieldDivider"));
        divider->setProperty("themeRole", QStringLiteral("divider"));
        dividerRow->addWidget(divider);
        column->addLayout(dividerRow);
    }
}

// Chooses one prefix. The code picker comes first; a picture or an icon shows only when the other
// is empty, so with both or neither set the text just starts after a gap of 10.
void CustomTextFieldWidget::addPrefix(QHBoxLayout* row) {
    if (_options.showCodePicker) {
        row->addWidget(buildCodePickerPrefix());
    } else if (!_options.prefixImage.isEmpty() && _options.prefixIcon.isEmpty()) {
        auto* picture = new QLabel(_box);
        picture->setObjectName(QStringLiteral("prefixImage"));
        picture->setFixedSize(20, 20);
        // The picture keeps its proportions: 40 × 20 becomes 20 × 10. The label stays 20 wide, so
        // with the gaps the text starts at 40, the same as after an icon.
        picture->setPixmap(QPixmap(AppAssets::path(_options.prefixImage))
                               .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        row->addSpacing(10);
        row->addWidget(picture);
        row->addSpacing(10);
    } else if (!_options.prefixIcon.isEmpty() && _options.prefixImage.isEmpty()) {
        auto* icon = new QLabel(_options.prefixIcon, _box);
        icon->setObjectName(QStringLiteral("prefixIcon"));
        icon->setProperty("themeRole", QStringLiteral("hint"));
        icon->setFont(AppFonts::iconFont(18));
        icon->setFixedWidth(40);
        icon->setAlignment(Qt::AlignCenter);
        row->addWidget(icon);
    } else {
        row->addSpacing(10);
    }
}

// Fills a width of 95: 85 for the holder, 2 for the bar and 8 of stretch before the text. The
// holder's left margin of 8 leaves 77 for the picker. Only this method sets _codePicker, so it
// stays null in a field without a picker.
QWidget* CustomTextFieldWidget::buildCodePickerPrefix() {
    auto* prefix = new QWidget(_box);
    prefix->setObjectName(QStringLiteral("codePickerPrefix"));
    prefix->setFixedWidth(95);
    auto* prefixRow = new QHBoxLayout(prefix);
    prefixRow->setContentsMargins(0, 0, 0, 0);
    prefixRow->setSpacing(0);
    auto* holder = new QWidget(prefix);
    holder->setFixedSize(85, 50);
    auto* holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(8, 0, 0, 0);
    CodePickerWidget::Options picker;
    picker.onChanged = _options.onCodeChanged;
    picker.initialSelection = _options.dialCode;
    picker.favorite = {_options.dialCode};
    picker.textFont = robotoRegular(14);
    _codePicker = new CodePickerWidget(std::move(picker), holder);
    holderRow->addWidget(_codePicker);
    prefixRow->addWidget(holder);
    auto* bar = new QFrame(prefix);
    bar->setObjectName(QStringLiteral("codePickerBar"));
    bar->setProperty("themeRole", QStringLiteral("disabledBar"));
    bar->setFixedSize(2, 20);
    prefixRow->addWidget(bar, 0, Qt::AlignVCenter);
    prefixRow->addStretch(1);
    return prefix;
}

TextInputEditor* CustomTextFieldWidget::buildEditor() {
    // Formatters given by the caller replace the default filter entirely. The default is added
    // only for an empty list, and only when the rules return one for this input type. Working on a
    // copy keeps options() showing what the caller passed.
    LineEditFormatting::Formatters formatters = _options.inputFormatters;
    if (formatters.isEmpty()) {
        if (const auto filter = TextInputRules::textFieldFilter(
                _options.inputType, _options.isAmount, _options.isNumber))
            formatters.append(std::make_shared<CharacterFilterFormatter>(*filter));
    }
    TextInputEditor::Setup setup;
    setup.hintText = _options.hintText;
    setup.maxLines = _options.maxLines;
    setup.isPassword = _options.isPassword;
    setup.keyboard = TextInputRules::keyboardType(_options.inputType, _options.isAmount);
    setup.action = _options.inputAction;
    setup.capitalization = _options.capitalization;
    setup.autofillHint = TextInputRules::autofillHint(_options.inputType);
    setup.formatters = std::move(formatters);
    setup.onChanged = _options.onChanged;
    setup.onSubmit = _options.onSubmit;
    auto* editor = new TextInputEditor(std::move(setup), _box);
    editor->editWidget()->setFont(robotoRegular(textPixelSize));
    editor->editWidget()->setProperty("themeRole", QStringLiteral("compactInput"));
    // The next focus is handed over as a value, so a later change to _options alone would not
    // reach the editor; setNextFocus therefore writes to both.
    editor->setNextFocus(_options.nextFocus);
    editor->setEnabled(_options.isEnabled);
    return editor;
}

CustomTextFieldWidget::~CustomTextFieldWidget() = default;

QString CustomTextFieldWidget::text() const {
    return _editor->text();
}

void CustomTextFieldWidget::setText(const QString& text) {
    _editor->setText(text);
}

void CustomTextFieldWidget::setRememberedPassword(const QString& password) {
    _editor->setRememberedPassword(password);
}

void CustomTextFieldWidget::setNextFocus(QWidget* next) {
    _options.nextFocus = next;
    _editor->setNextFocus(next);
}

void CustomTextFieldWidget::setDialCode(const QString& dialCode) {
    _options.dialCode = dialCode;
    // The dialling code is stored even without a picker to show it.
    if (_codePicker) _codePicker->setInitialSelection(dialCode);
}

// Returns an invalid colour for a field without a border, which eventFilter takes as the sign to
// draw no line. The same happens without a caller's colour until a primary colour has been set. An
// opaque caller's colour comes back with alpha 0.5.
QColor CustomTextFieldWidget::outlineColor() const {
    if (!_options.showBorder) return {};
    QColor c = _options.borderColor ? *_options.borderColor : _primary;
    // The caller's colour at half opacity; the theme's accent as it is.
    if (_options.borderColor) c.setAlphaF(c.alphaF() * 0.5F);
    return c;
}

void CustomTextFieldWidget::setPrimaryColor(const QColor& color) {
    _primary = color;
    _box->update();
}

void CustomTextFieldWidget::setFillColor(const QColor& color) {
    _fill = color;
    _box->update();
}

bool CustomTextFieldWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _box && event->type() == QEvent::Paint) {
        QPainter p(_box);
        p.setRenderHint(QPainter::Antialiasing);
        // A pen 1 wide is centred on its path, so the path moves in by half a pixel to keep the
        // line inside the box. At a width of 200 it runs from 0.5 to 199.5 and the line covers 0
        // to 1 and 199 to 200.
        const QRectF r = QRectF(_box->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(r, radius, radius);
        p.fillPath(shape, _fill);
        if (const QColor outline = outlineColor(); outline.isValid()) {
            p.setPen(QPen(outline, 1));
            p.drawPath(shape);
        }
        // The event ends here, so the box's own paint handler does not run. The prefix and the
        // editor are widgets of their own and still get their paint events.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
