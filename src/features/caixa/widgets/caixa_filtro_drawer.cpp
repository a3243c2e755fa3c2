/*
 * Edits a working copy of the movements' filter and passes it to a callback when the user applies
 * it. abrir() loads the copy, the handlers for period, type and date change it, and refresh() then
 * brings the controls in line with it; the controls are never read back to learn the filter. A
 * period sets both dates, while choosing or clearing a date by hand drops the period. Choosing a
 * date waits for the date picker, so the drawer can be gone when the answer comes.
 */
#include "features/caixa/widgets/caixa_filtro_drawer.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/themed_label.h"
#include "features/caixa/widgets/caixa_glyph_button.h"
#include "helper/runtime/detached_task.h"
#include "platform/date_picker.h"
#include "theme/material_icons.h"
#include "util/clock.h"

using namespace CaixaMovimentos;

CaixaFiltroDrawer::CaixaFiltroDrawer(DatePicker* datePicker,
                                     std::function<void(Filtro)> aplicar, QWidget* parent)
    : QWidget(parent), _datePicker(datePicker), _aplicar(std::move(aplicar)) {
    setObjectName(QStringLiteral("caixaFiltroDrawer"));
    setProperty("themeRole", QStringLiteral("card"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(drawerWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->addWidget(themedLabel(QStringLiteral("Filtros"),
                                  {"bodyText", 18, QFont::Bold, TextWrap::words}, this),
                      1);
    auto* limparButton = new QPushButton(QStringLiteral("Limpar"), this);
    limparButton->setObjectName(QStringLiteral("caixaFiltroLimpar"));
    limparButton->setProperty("themeRole", QStringLiteral("textButton"));
    connect(limparButton, &QPushButton::clicked, this, [this] { limpar(); });
    header->addWidget(limparButton);
    column->addLayout(header);

    column->addWidget(themedLabel(QStringLiteral("Período"),
                                  {"bodyText", 14, QFont::Bold, TextWrap::words}, this));
    auto* chips = new QGridLayout;
    int i = 0;
    for (const auto& [key, text] : periodos()) {
        auto* chip = new QPushButton(text, this);
        chip->setObjectName(QStringLiteral("caixaPeriodo_") + key);
        chip->setProperty("themeRole", QStringLiteral("caixaChip"));
        chip->setCheckable(true);
        connect(chip, &QPushButton::clicked, this, [this, k = key] { selecionarPeriodo(k); });
        // Three chips to a row: the fifth chip has i = 4 and lands in row 1, column 1, both
        // counted from zero.
        chips->addWidget(chip, i / 3, i % 3);
        _periodos.insert(key, chip);
        ++i;
    }
    column->addLayout(chips);
    column->addWidget(themedLabel(QStringLiteral("Inicial"),
                                  {"bodyText", 13, QFont::Medium, TextWrap::words}, this));
    _inicio = buildDateField(QStringLiteral("dd/mm/aaaa 00:00"), true, "caixaFiltroInicial");
    column->addWidget(_inicio);
    column->addWidget(themedLabel(QStringLiteral("Final"),
                                  {"bodyText", 13, QFont::Medium, TextWrap::words}, this));
    _fim = buildDateField(QStringLiteral("dd/mm/aaaa 23:59"), false, "caixaFiltroFinal");
    column->addWidget(_fim);

    column->addWidget(
        themedLabel(QStringLiteral("Tipo"), {"bodyText", 14, QFont::Bold, TextWrap::words}, this));
    const struct {
        QString tipo;
        QString label;
    } tipos[] = {{tipoVenda, QStringLiteral("Venda")},
                 {tipoSuprimento, QStringLiteral("Suprimento")},
                 {tipoSangria, QStringLiteral("Sangria")}};
    for (const auto& t : tipos) {
        auto* toggle = new QPushButton(t.label, this);
        toggle->setObjectName(QStringLiteral("caixaTipo_") + t.tipo);
        toggle->setProperty("themeRole", QStringLiteral("caixaChip"));
        toggle->setCheckable(true);
        // The type is copied into the lambda because the array is local to the constructor.
        connect(toggle, &QPushButton::clicked, this, [this, tipo = t.tipo] { alternarTipo(tipo); });
        column->addWidget(toggle);
        _tipos.insert(t.tipo, toggle);
    }
    column->addStretch(1);
    QPushButton* filtrar = caixaGlyphButton(QStringLiteral("Filtrar"), "primaryButton",
                                            MaterialIcons::check, this, "caixaFiltroAplicar");
    connect(filtrar, &QPushButton::clicked, this, [this] { this->aplicar(); });
    column->addWidget(filtrar);
    // Starts hidden; abrir() shows it once there is a filter to edit.
    hide();
}

CaixaFiltroDrawer::~CaixaFiltroDrawer() = default;

// Builds the field for one end of the range; inicio tells which end its action works on. The field
// is read-only, so its text comes from refresh() and there is no typed date to parse.
QLineEdit* CaixaFiltroDrawer::buildDateField(const QString& hint, bool inicio, const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setProperty("themeRole", QStringLiteral("fiscalField"));
    edit->setReadOnly(true);
    edit->setPlaceholderText(hint);
    edit->setMinimumHeight(38);
    QAction* action = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
    action->setObjectName(QLatin1String(name) + QStringLiteral("Acao"));
    // One action that opens the picker on an empty field and clears a filled one.
    connect(action, &QAction::triggered, this, [this, inicio] {
        // The date is looked up at the time of the click, so the same action follows the field as
        // it is filled and emptied.
        if ((inicio ? _temp.inicio : _temp.fim).has_value()) {
            limparData(inicio);
            return;
        }
        runDetached(selecionarData(inicio), QStringLiteral("caixa filter date"));
    });
    return edit;
}

QString CaixaFiltroDrawer::inicioTexto() const { return _inicio->text(); }
QString CaixaFiltroDrawer::fimTexto() const { return _fim->text(); }

// Overwrites whatever was left from an earlier opening, so edits that were not applied do not come
// back. The controls are refreshed before the drawer is shown.
void CaixaFiltroDrawer::abrir(const Filtro& aplicado) {
    _temp = aplicado;
    refresh();
    show();
    raise();
}

void CaixaFiltroDrawer::fechar() { hide(); }

// Turns the period into dates as of the click: they stay fixed afterwards even if the drawer
// remains open past midnight. A key that gives no period leaves the filter as it was.
void CaixaFiltroDrawer::selecionarPeriodo(const QString& key) {
    const std::optional<Periodo> p = periodo(key, Clock::now());
    if (!p) return;
    _temp.periodo = key;
    _temp.inicio = p->inicio;
    _temp.fim = p->fim;
    refresh();
}

void CaixaFiltroDrawer::alternarTipo(const QString& tipo) {
    // The set is never left empty: the last type stays selected.
    if (_temp.tipos.contains(tipo)) {
        // With Venda and Sangria selected, a click on Venda leaves Sangria; a further click on
        // Sangria changes nothing.
        if (_temp.tipos.size() > 1) _temp.tipos.remove(tipo);
    } else {
        _temp.tipos.insert(tipo);
    }
    // Needed even when the set did not change: a checkable button flips its own state before
    // clicked is emitted, and this sets the last type's button back to checked.
    refresh();
}

// Resets the working copy to a default filter. The drawer stays open and the applied filter is
// untouched until aplicar() runs.
void CaixaFiltroDrawer::limpar() {
    _temp = Filtro{};
    refresh();
}

void CaixaFiltroDrawer::aplicar() {
    // The copy is taken first, so the filter handed over does not depend on what closing the
    // drawer or the callback does to _temp.
    const Filtro copia = _temp;
    fechar();
    if (_aplicar) _aplicar(copia);
}

QCoro::Task<> CaixaFiltroDrawer::selecionarData(bool inicio) {
    if (!_datePicker) co_return;
    // The drawer may be destroyed while the picker is open. The pointer then becomes null, and the
    // check after the await stops before any member is touched.
    QPointer<CaixaFiltroDrawer> self(this);
    const std::optional<QDateTime>& atual = inicio ? _temp.inicio : _temp.fim;
    // The picker opens on the date already set, or on today for an empty field.
    const QDate initial = atual ? atual->date() : Clock::now().date();
    const std::optional<QDate> picked =
        co_await _datePicker->pickDate(initial, QDate(2020, 1, 1), QDate(2100, 1, 1));
    if (!self || !picked) co_return;
    // The range no longer comes from a ready-made period, so its chip must not stay checked.
    _temp.periodo.reset();
    // The picked day counts whole: choosing 10 March for both ends gives 00:00:00 to 23:59:59 of
    // that day.
    if (inicio) _temp.inicio = QDateTime(*picked, QTime(0, 0, 0));
    else _temp.fim = QDateTime(*picked, QTime(23, 59, 59));
    refresh();
}

// Clears one end and keeps the other, which leaves the range open on the cleared side. The period
// goes too, since it stood for both dates.
void CaixaFiltroDrawer::limparData(bool inicio) {
    (inicio ? _temp.inicio : _temp.fim).reset();
    _temp.periodo.reset();
    refresh();
}

// Writes the state of _temp to the controls, and must run after each change to it. setChecked()
// does not emit clicked, so the handlers are not set off again.
void CaixaFiltroDrawer::refresh() {
    for (auto it = _periodos.cbegin(); it != _periodos.cend(); ++it)
        it.value()->setChecked(_temp.periodo == it.key());
    for (auto it = _tipos.cbegin(); it != _tipos.cend(); ++it)
        it.value()->setChecked(_temp.tipos.contains(it.key()));
    _inicio->setText(_temp.inicio ? fmtDt(*_temp.inicio) : QString());
    _fim->setText(_temp.fim ? fmtDt(*_temp.fim) : QString());
    for (QLineEdit* edit : {_inicio, _fim}) {
        // The first action is the one buildDateField() added. Its glyph announces what a click
        // will do: a calendar on an empty field, a clear sign on a filled one.
        QAction* action = edit->actions().value(0);
        if (action) action->setText(edit->text().isEmpty() ? MaterialIcons::calendarToday
                                                           : MaterialIcons::clear);
    }
}
