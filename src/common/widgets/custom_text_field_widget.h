#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "common/widgets/line_edit_formatting.h"
#include "util/country_code_list.h"
#include "util/text_input_rules.h"

class CodePickerWidget;
class QFrame;
class QHBoxLayout;
class QLabel;
class TextInputEditor;

// The compact text input: the hint inside a filled box, and before the text a country's dialling
// code, a picture or an icon. It never validates: the screen that saves tests its fields.
class CustomTextFieldWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomTextFieldWidget)
    Q_PROPERTY(QColor primaryColor READ primaryColor WRITE setPrimaryColor)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)

public:
    struct Options {
        QString hintText;
        std::optional<QString> titleText;
        bool showTitle = false;
        QWidget* nextFocus = nullptr;
        TextInputType inputType = TextInputType::text;
        TextInputAction inputAction = TextInputAction::next;
        TextCapitalization capitalization = TextCapitalization::none;
        int maxLines = 1;
        bool isEnabled = true;
        bool isPassword = false;
        bool isAmount = false;
        bool isNumber = false;
        // An asset path, shown 20 × 20.
        QString prefixImage;
        // A glyph of the Material icon font, shown at 18.
        QString prefixIcon;
        bool showCodePicker = false;
        // The prefix's dialling code; given whenever showCodePicker is.
        QString dialCode;
        std::function<void(const CountryCode&)> onCodeChanged;
        bool showBorder = true;
        std::optional<QColor> borderColor;
        bool divider = false;
        LineEditFormatting::Formatters inputFormatters;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onSubmit;
    };

    static constexpr int titlePixelSize = 12;
    static constexpr int textPixelSize = 16;
    static constexpr int radius = 10;

    explicit CustomTextFieldWidget(Options options, QWidget* parent = nullptr);
    ~CustomTextFieldWidget() override;

    QString text() const;
    void setText(const QString& text);
    void setRememberedPassword(const QString& password);
    void setNextFocus(QWidget* next);
    // A rebuild with another dialling code (the caller keeps the one chosen).
    void setDialCode(const QString& dialCode);

    const Options& options() const { return _options; }
    TextInputEditor* editor() const { return _editor; }
    CodePickerWidget* codePicker() const { return _codePicker; }
    QWidget* box() const { return _box; }
    // The outline drawn now; invalid when there is none.
    QColor outlineColor() const;

    QColor primaryColor() const { return _primary; }
    void setPrimaryColor(const QColor& color);
    QColor fillColor() const { return _fill; }
    void setFillColor(const QColor& color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addPrefix(QHBoxLayout* row);
    QWidget* buildCodePickerPrefix();
    TextInputEditor* buildEditor();

    Options _options;
    QWidget* _box = nullptr;
    TextInputEditor* _editor = nullptr;
    CodePickerWidget* _codePicker = nullptr;
    QColor _primary;
    QColor _fill;
};
