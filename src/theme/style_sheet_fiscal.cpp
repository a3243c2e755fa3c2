// The fiscal screens' cards and their filled, outlined fields.

#include "theme/app_style_sheet.h"

// Builds the fiscal screens' style rules from the current theme: each rule() call pairs a selector
// from role() with a filled-in declaration string. The colours fill and line are worked out once,
// before the rules that use them, and the stepper takes the same pair so that it matches the
// fields. Cards and the list share the card colour and _edgeLine, which goes in as a whole border
// value.
void AppStyleSheet::fiscalForms() {
    rule(role("QWidget", "fiscalCard"),
         QStringLiteral("background-color: %1; border-radius: 15px; border: %2;")
             .arg(css(_theme.card), _edgeLine));
    // Filled with a trace of white on dark, of the accent on light; the line is the divider's.
    const QString fill =
        _theme.dark ? translucent(QColor(Qt::white), 0.04F) : translucent(_theme.primary, 0.035F);
    const QString line =
        _theme.dark ? translucent(QColor(Qt::white), 0.18F) : translucent(_theme.divider, 0.6F);
    // A comma parts whole selectors, so each widget type needs its own full role, even though the
    // role name is the same.
    const QString fields = role("QLineEdit", "fiscalField") + QStringLiteral(", ") +
                           role("QComboBox", "fiscalField") + QStringLiteral(", ") +
                           role("QPushButton", "fiscalField") + QStringLiteral(", ") +
                           role("QPlainTextEdit", "fiscalField");
    rule(fields, QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 5px; "
                                "color: %3; padding: 0 12px; text-align: left;")
                     .arg(fill, line, css(_theme.onSurface)));
    // The state has to follow each selector in the list. The button is left out and keeps its
    // plain outline when focused. The border stays 1 pixel wide, so focus changes its colour
    // without moving the content.
    rule(role("QLineEdit", "fiscalField") + QStringLiteral(":focus, ") +
             role("QComboBox", "fiscalField") + QStringLiteral(":focus, ") +
             role("QPlainTextEdit", "fiscalField") + QStringLiteral(":focus"),
         QStringLiteral("border: 1px solid %1;").arg(css(_theme.primary)));
    rule(role("QLineEdit", "fiscalSearch"),
         QStringLiteral("border: none; background: transparent; color: %1;")
             .arg(css(_theme.onSurface)));
    rule(role("QListView", "fiscalList"),
         QStringLiteral("background-color: %1; border-radius: 15px; border: %2;")
             .arg(css(_theme.card), _edgeLine));
    // A product still lacking codes: a trace of the error colour behind its row.
    rule(role("QWidget", "fiscalPendingRow"),
         QStringLiteral("background-color: %1;").arg(translucent(_theme.error, 0.06F)));
    rule(role("QWidget", "fiscalTint"), QStringLiteral("background-color: %1; border-radius: 8px;")
                                            .arg(translucent(_theme.primary, 0.08F)));
    rule(role("QWidget", "fiscalStatusOk"),
         QStringLiteral("background-color: %1; border-radius: 10px;")
             .arg(translucent(_theme.primary, 0.08F)));
    rule(role("QWidget", "fiscalStatusMissing"),
         QStringLiteral("background-color: %1; border-radius: 10px;")
             .arg(translucent(_theme.error, 0.08F)));
    rule(role("QWidget", "fiscalStepper"),
         QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 5px;")
             .arg(fill, line));
    // barsAndSheets() sets the same values for this role. Of two equal selectors the later rule
    // wins, so change both together.
    rule(
        role("QToolButton", "errorIconButton"),
        QStringLiteral("border: none; background: transparent; color: %1;").arg(css(_theme.error)));
}
