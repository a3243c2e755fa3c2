#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CustomButtonWidget;
class QIcon;
class QLabel;
class QMouseEvent;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The pieces the credit screens and sheets are built from, so that they read alike.
namespace CrediarioUi {

// A bottom sheet: the sheet's own widget holds the panel with rounded top corners, its handle
// and a scrolling column, which this answers. The sheet asks for the height of its content.
class Sheet : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Sheet)

public:
    // tall: the sheet takes what height the window allows, for content that grows while it is open.
    Sheet(const char* objectName, int padding, QWidget* parent = nullptr, bool tall = false);
    ~Sheet() override;

    QSize sizeHint() const override;

protected:
    QVBoxLayout* content() const { return _content; }

private:
    QWidget* _body = nullptr;
    QVBoxLayout* _content = nullptr;
    bool _tall = false;
};

// An area that is one tap target.
class TapArea final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TapArea)

public:
    explicit TapArea(std::function<void()> onTap, QWidget* parent = nullptr);
    ~TapArea() override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> _onTap;
};

// A text of a role at a pixel size and weight.
QLabel* text(const QString& value, const char* role, int pixelSize, int weight, QWidget* parent,
             const char* objectName = nullptr);
// A round badge with the customer's initial.
QLabel* badge(const QString& letter, int size, const char* role, QWidget* parent,
              const char* objectName);
// The outlined field of the forms.
QLineEdit* field(const QString& hint, QWidget* parent, const char* objectName);
// A glyph of the icon font as a button or field icon.
QIcon glyphIcon(const QString& glyph, const QColor& colour);
// An icon of the icon font in front of the field's text, in the hint colour.
void leadingIcon(QLineEdit* edit, const QString& glyph);
// A money field: the digits typed are cents.
QLineEdit* moneyField(QWidget* parent, const char* objectName);
QPlainTextEdit* multiLine(const QString& hint, int lines, QWidget* parent, const char* objectName);
// The message under a field whose check failed; hidden until one fails.
QLabel* fieldError(QWidget* parent, const char* objectName);
// Removes and deletes every item of a column that is rebuilt on each change.
void clear(QVBoxLayout* column);
// A round tool button with an icon of the icon font.
QToolButton* iconButton(const QString& glyph, const char* role, int pixelSize, QWidget* parent,
                        const char* objectName);
// A form label: 14 px, weight 500, 4 px below.
QLabel* formLabel(const QString& value, QWidget* parent);
// The save button of a sheet, with the progress indicator that takes its place while the
// controller saves; show(saving) switches between them.
struct SaveControl final {
    QStackedWidget* stack = nullptr;
    CustomButtonWidget* button = nullptr;
    void show(bool saving) const;
};
SaveControl saveControl(const QString& label, std::function<void()> onPressed,
                        std::optional<QColor> color, QWidget* parent, const char* objectName);
// Money in and paid is green, owed red, interest orange: the cash register's colours of meaning.
inline constexpr const char* greenRole = "caixaGreenText";
inline constexpr const char* redRole = "caixaRedText";
inline constexpr const char* orangeRole = "caixaOrangeText";

}  // namespace CrediarioUi
