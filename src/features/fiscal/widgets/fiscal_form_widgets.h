#pragma once

#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QToolButton;

// The 27 states in the order the issuer form offers them.
const QStringList& fiscalUfCodes();

// Gives a text field, drop-down or tappable field the look of the fiscal forms: filled, outlined,
// corners of 5, the primary colour when focused (the role "fiscalField"), the given inner spacing
// (12 on every side when none), the hint, and the trailing element at the field's end.
void fieldDecoration(QWidget* field, std::optional<int> innerSpacing = std::nullopt,
                     const QString& hintText = {}, QWidget* trailing = nullptr);

// A tinted box (the theme role boxRole) with an icon of 18 (iconRole) at the top left of its
// text, which it takes as its child: a document's blocking error, a dialog's note.
QWidget* fiscalNoticeBox(const QString& icon, const QString& iconRole, const QString& boxRole,
                         QLabel* text, QWidget* parent);

// One line cut with an ellipsis at whatever width it gets; the text itself stays whole.
class FiscalElidedLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A field's label: 12, medium weight.
class FieldLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FieldLabel)

public:
    explicit FieldLabel(const QString& text, QWidget* parent = nullptr);
    ~FieldLabel() override;
};

// A label, 6 of space and a single-line field. The field is the caller's (its text and caret);
// read-only, it can still be selected and copied but never reports a change.
class LabeledTextField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LabeledTextField)

public:
    LabeledTextField(const QString& label, QLineEdit* field,
                     std::function<void(const QString&)> onChanged = {},
                     QWidget* trailing = nullptr, bool readOnly = false, QWidget* parent = nullptr);
    ~LabeledTextField() override;

    QLineEdit* field() const { return _field; }

private:
    QLineEdit* _field;
};

// The NCM code's field: its masked digits under `label`, with the button beside them that opens
// the NCM table (`onLookup`). The edit and the button take the names given; `text` is shown as it
// stands, before the mask takes over the typing.
struct NcmLookupField {
    LabeledTextField* field = nullptr;
    QLineEdit* edit = nullptr;
    QToolButton* lookup = nullptr;
};
NcmLookupField ncmLookupField(const QString& label, const QString& editName,
                              const QString& lookupName, const QString& text,
                              std::function<void()> onLookup, QWidget* parent);

// "UF" above a drop-down of the 27 states. A stored code is shown in capitals when it is one of
// them; any other shows nothing chosen and nothing is written back until the user chooses.
class UfDropdownField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UfDropdownField)

public:
    UfDropdownField(const std::optional<QString>& stateCode,
                    std::function<void(const QString&)> onChanged, bool enabled = true,
                    QWidget* parent = nullptr);
    ~UfDropdownField() override;

    // Shows a value that changed from outside (the postal-code lookup) at once.
    void setStateCode(const std::optional<QString>& stateCode);
    QComboBox* dropdown() const { return _dropdown; }
    // The shown choice, none when nothing is chosen.
    std::optional<QString> chosen() const;

private:
    QComboBox* _dropdown = nullptr;
    std::function<void(const QString&)> _onChanged;
};

// Fields side by side, stretched by their flex factors with 10 between them, from 420 logical
// pixels of width on; narrower, one below the other with 15 between them.
class ResponsiveFieldRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResponsiveFieldRow)

public:
    static constexpr int wideFrom = 420;

    ResponsiveFieldRow(const QList<QWidget*>& fields, QList<int> flexFactors = {},
                       QWidget* parent = nullptr);
    ~ResponsiveFieldRow() override;

    bool isSideBySide() const { return _sideBySide; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool sideBySide);

    QList<QWidget*> _fields;
    QList<int> _flex;
    bool _sideBySide = true;
};
