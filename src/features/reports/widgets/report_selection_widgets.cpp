/*
 * Two rows of controls for picking and exporting a report's rows. Neither widget keeps the
 * selection or the export state: clicks go straight to the callables given at construction, and
 * the owner pushes the outcome back through refresh(), which sets texts, colours and visibility.
 * The constructors hide nothing, so refresh() has to run before the first show; until then the
 * export button and its ring stand side by side.
 */
#include "features/reports/widgets/report_selection_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "common/widgets/circular_progress_widget.h"
#include "features/reports/widgets/report_ui.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// The face is one character of the icon font, so the font set here is what turns the text into an
// icon. `parent` owns the button.
QToolButton* actionButton(const QString& glyph, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setProperty("themeRole", QStringLiteral("iconButton"));
    button->setFont(AppFonts::iconFont(24));
    button->setText(glyph);
    button->setCursor(Qt::PointingHandCursor);
    // The bar keeps its title clear of the widest side: compact actions leave it room.
    button->setFixedSize(36, 36);
    return button;
}

}  // namespace

ReportExportActions::ReportExportActions(const QString& namePrefix, QColor accent,
                                         std::function<void()> toggleSelection,
                                         std::function<void()> chooseExport, QWidget* parent)
    : QWidget(parent), _accent(accent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    _select = actionButton(MaterialIcons::checklist, namePrefix + QStringLiteral("SelectButton"),
                           this);
    // A click calls the callable unchecked, so it must not be empty, and what it captures must
    // live as long as this widget; the connection ends with it.
    connect(_select, &QToolButton::clicked, this, std::move(toggleSelection));
    row->addWidget(_select);
    _export = actionButton(MaterialIcons::download, namePrefix + QStringLiteral("ExportButton"),
                           this);
    connect(_export, &QToolButton::clicked, this, std::move(chooseExport));
    row->addWidget(_export);
    _spinner = ReportUi::spinner(namePrefix + QStringLiteral("Exporting"), 22, accent, this);
    row->addWidget(_spinner);
}

ReportExportActions::~ReportExportActions() = default;

void ReportExportActions::refresh(bool selecting, const QString& selectTip, bool exporting,
                                  const QString& exportTip) {
    _select->setToolTip(selectTip);
    _select->setProperty("selected", selecting);
    // The accent is fitted to the card colour of the current palette on each call. The empty sheet
    // drops that override and gives the icon back its themed colour.
    _select->setStyleSheet(selecting
                               ? QStringLiteral("QToolButton { color: %1; }")
                                     .arg(ReportUi::css(ReportUi::onCard(_accent, this)))
                               : QString());
    _export->setToolTip(exportTip);
    // Exactly one of the two is shown, and the layout gives a hidden widget no room, so the ring
    // moves into the button's place.
    _export->setVisible(!exporting);
    _spinner->setVisible(exporting);
}

ReportSelectionBar::ReportSelectionBar(const QString& namePrefix, QColor accent,
                                       std::function<void()> selectLoaded,
                                       std::function<void()> clear, QWidget* parent)
    : QWidget(parent) {
    const QString name = namePrefix + QStringLiteral("SelectionBar");
    setObjectName(name);
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // The background is tied to the bar's own object name so that it does not spread to the
    // children. The last rule names one button and, being more specific, wins over the white of
    // the plain QPushButton rule.
    setStyleSheet(QStringLiteral("QWidget#%1 { background-color: %2; }"
                                 "QLabel { color: #FFFFFF; background: transparent; }"
                                 "QPushButton { color: #FFFFFF; background: transparent; "
                                 "border: none; padding: 4px 8px; }"
                                 "QPushButton#%3 { color: #FFC107; }")
                      .arg(name, ReportUi::css(accent),
                           namePrefix + QStringLiteral("ClearSelection")));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 10, 6);
    row->setSpacing(8);
    QLabel* icon = ReportUi::glyph(MaterialIcons::checkCircle, "", 18, nullptr, this);
    icon->setObjectName(namePrefix + QStringLiteral("SelectionIcon"));
    row->addWidget(icon);
    _text = ReportUi::label(QString(), "", robotoMedium(13), nullptr, this);
    _text->setObjectName(namePrefix + QStringLiteral("SelectionText"));
    // The stretch gives the text the spare width and pushes the buttons to the right end.
    row->addWidget(_text, 1);
    auto* all = new QPushButton(QStringLiteral("Marcar carregados"), this);
    all->setObjectName(namePrefix + QStringLiteral("SelectLoaded"));
    all->setFont(robotoMedium(12));
    connect(all, &QPushButton::clicked, this, std::move(selectLoaded));
    row->addWidget(all);
    _clear = new QPushButton(QStringLiteral("Limpar"), this);
    _clear->setObjectName(namePrefix + QStringLiteral("ClearSelection"));
    _clear->setFont(robotoMedium(12));
    connect(_clear, &QPushButton::clicked, this, std::move(clear));
    row->addWidget(_clear);
}

ReportSelectionBar::~ReportSelectionBar() = default;

void ReportSelectionBar::refresh(const QString& text, bool canClear) {
    _text->setText(text);
    _clear->setVisible(canClear);
}
