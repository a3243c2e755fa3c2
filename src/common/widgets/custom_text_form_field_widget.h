#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "common/widgets/line_edit_formatting.h"
#include "util/text_input_rules.h"

class QLabel;
class QLineEdit;
class TextInputEditor;

// The labelled text input: a title row ("Nome *", "(não editável)" when disabled) above a box of
// fixed height. It never validates: the screen that saves tests its fields. The text is the
// caller's to read and set.
class CustomTextFormFieldWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomTextFormFieldWidget)

public:
    struct Options {
        QString hintText;
        // The title; hintText when absent.
        std::optional<QString> titleName;
        bool showTitle = true;
        bool isRequired = false;
        bool isEnabled = true;
        bool readOnly = false;
        bool isPassword = false;
        bool isAmount = false;
        TextInputType inputType = TextInputType::text;
        TextInputAction inputAction = TextInputAction::next;
        TextCapitalization capitalization = TextCapitalization::none;
        int maxLines = 1;
        // Where focus goes on submit; set later with setNextFocus when it is built after this.
        QWidget* nextFocus = nullptr;
        // Replace the built-in filter wholly.
        LineEditFormatting::Formatters inputFormatters;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onSubmit;
        std::function<void()> onTap;
    };

    static constexpr int titlePixelSize = 16;
    static constexpr int markerPixelSize = 10;

    explicit CustomTextFormFieldWidget(Options options, QWidget* parent = nullptr);
    ~CustomTextFormFieldWidget() override;

    QString text() const;
    void setText(const QString& text);
    void setRememberedPassword(const QString& password);

    // A rebuild with other values: the title, the required mark and the enabled state.
    void setTitle(const std::optional<QString>& titleName);
    void setRequired(bool isRequired);
    void setInputEnabled(bool isEnabled);
    void setNextFocus(QWidget* next);

    const Options& options() const { return _options; }
    TextInputEditor* editor() const { return _editor; }
    QWidget* box() const { return _box; }
    QLabel* titleLabel() const { return _title; }

private:
    void refreshTitle();

    Options _options;
    QWidget* _titleRow = nullptr;
    QLabel* _title = nullptr;
    QLabel* _nonChangeable = nullptr;
    QLabel* _required = nullptr;
    QWidget* _box = nullptr;
    TextInputEditor* _editor = nullptr;
};
