/*
 * Lets the user tick sessions in a bottom sheet and reports each tap through a callback. A tap on
 * a row runs toggle(), which updates the local set of ids, has rebuild() draw the title and all
 * rows again from that set, and then calls the caller's function. The rows hold no state of their
 * own, so a change to _localSelected becomes visible only through rebuild().
 * showCaixaSessionPicker() wraps the sheet in a view factory and gives back a task to await.
 */
#include "features/caixa/widgets/caixa_session_picker_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/glyph_label.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/helpers/caixa_movimentos.h"
#include "helper/navigation/navigation.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

// The whole row is one tap target.
class PickerRow final : public QWidget {
public:
    // The callback is called without a check, and calling an empty std::function throws, so a row
    // must be given a real one; buildRow() passes a lambda.
    PickerRow(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // A release outside the row does nothing, so a press can be called off by dragging away. Keep
    // _onTap() as the last statement: it leads to rebuild(), which clears the list that holds this
    // row.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

// Gives an empty string for a time that is absent or cannot be parsed, which periodo() relies on.
// The C locale keeps the format the same on every machine, for example "05/03/24 14:07".
QString shortTs(const std::optional<QString>& text) {
    const std::optional<QDateTime> at = CaixaMovimentos::parseTs(text);
    return at ? QLocale::c().toString(*at, QStringLiteral("dd/MM/yy HH:mm")) : QString();
}

}  // namespace

// Builds the fixed frame once: handle, title with close button, and scroll area. The title starts
// empty because rebuild() writes it, so _title and _list must both exist before the call at the
// end.
CaixaSessionPickerSheet::CaixaSessionPickerSheet(QList<CaixaSessionModel> sessions, QColor accent,
                                                 QSet<qint64> selected, Toggle toggle,
                                                 QWidget* parent)
    : QWidget(parent),
      _sessions(std::move(sessions)),
      _accent(accent),
      _localSelected(std::move(selected)),
      _toggle(std::move(toggle)) {
    setObjectName(QStringLiteral("caixaSessionPickerSheet"));
    setProperty("themeRole", QStringLiteral("bottomSheet"));
    // A subclass of QWidget does not paint a style sheet background by itself; without this
    // attribute the theme's colour for the role would not appear.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    auto* handle = new QWidget(this);
    handle->setProperty("themeRole", QStringLiteral("dragHandle"));
    handle->setAttribute(Qt::WA_StyledBackground);
    handle->setFixedSize(40, 4);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    _title = themedLabel(QString(), {"bodyText", 16, QFont::Bold, TextWrap::words}, this);
    _title->setObjectName(QStringLiteral("caixaPickerTitulo"));
    header->addWidget(_title, 1);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("caixaPickerFechar"));
    fechar->setProperty("themeRole", QStringLiteral("caixaRedText"));
    fechar->setCursor(Qt::PointingHandCursor);
    fechar->setFlat(true);
    connect(fechar, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
    header->addWidget(fechar);
    column->addLayout(header);
    auto* scroll = new QScrollArea(this);
    // Lets the body follow the width of the viewport and grow with its rows, instead of staying at
    // the size it had when it was set.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    _list = new QVBoxLayout(body);
    _list->setContentsMargins(0, 0, 0, 0);
    _list->setSpacing(0);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    rebuild();
}

CaixaSessionPickerSheet::~CaixaSessionPickerSheet() = default;

// The opening time decides first: without it the result is a dash, even if a closing time is
// known. Opened on 05/03/24 at 08:00 with no readable closing time gives "05/03/24 08:00 → em
// aberto", whatever the status says.
QString CaixaSessionPickerSheet::periodo(const CaixaSessionModel& session) {
    const QString inicio = shortTs(session.openedAt);
    if (inicio.isEmpty()) return QStringLiteral("—");
    const QString fim = shortTs(session.closedAt);
    return inicio + QStringLiteral(" → ") + (fim.isEmpty() ? QStringLiteral("em aberto") : fim);
}

void CaixaSessionPickerSheet::toggle(const CaixaSessionModel& session) {
    // The selection is kept by id, so a session without one cannot be ticked, and the caller is
    // not told of the tap.
    if (!session.id) return;
    // remove() returns true only if the id was in the set, so one line does both directions: with
    // 3 and 7 ticked, a tap on 7 leaves 3, and a tap on 5 gives 3, 5 and 7.
    if (!_localSelected.remove(*session.id)) _localSelected.insert(*session.id);
    rebuild();
    // The caller is told last, so localSelected() already holds the new state during the call. An
    // empty callback is allowed.
    if (_toggle) _toggle(session);
}

// Draws title and list from scratch, which keeps ticks and count in step with the set without
// tracking single rows.
void CaixaSessionPickerSheet::rebuild() {
    // The number is the size of the set, not of the ticked rows: an id passed in at opening that
    // matches no listed session is counted too.
    _title->setText(_localSelected.isEmpty()
                        ? QStringLiteral("Filtrar por caixa")
                        : QStringLiteral("Filtrar por caixa (%1)").arg(_localSelected.size()));
    // The code below only appends, so without this each tap would add a second copy of the list
    // under the first.
    clearLayout(_list, ClearedWidgets::takenOutAtOnce);
    QWidget* body = _list->parentWidget();
    if (_sessions.isEmpty()) {
        QLabel* empty = themedLabel(QStringLiteral("Nenhuma sessão de caixa encontrada."),
                                    {"hint", 14, QFont::Normal, TextWrap::words}, body);
        empty->setObjectName(QStringLiteral("caixaPickerVazio"));
        empty->setAlignment(Qt::AlignCenter);
        _list->addWidget(empty, 1);
        return;
    }
    for (qsizetype i = 0; i < _sessions.size(); ++i) {
        // Dividers go between rows only: three sessions get two, and none stands above the first.
        if (i > 0) _list->addWidget(horizontalDivider(body));
        _list->addWidget(buildRow(_sessions.at(i), body));
    }
    // Takes up the spare height, so a short list stays at the top instead of being spread over the
    // sheet.
    _list->addStretch(1);
}

QWidget* CaixaSessionPickerSheet::buildRow(const CaixaSessionModel& session, QWidget* parent) {
    // The lambda keeps its own copy of the session, so the row does not depend on the reference
    // passed in here.
    auto* row = new PickerRow([this, session] { toggle(session); }, parent);
    row->setObjectName(QStringLiteral("caixaPickerRow"));
    const bool aberto = session.status == QLatin1String("open");
    // The tick is read once, at build time. A session without an id is drawn unticked and its
    // number after "#" stays blank.
    const bool ticked = session.id && _localSelected.contains(*session.id);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 10, 4, 10);
    QLabel* check =
        glyphLabel(ticked ? MaterialIcons::checkBox : MaterialIcons::checkBoxOutlineBlank,
                   ticked ? "caixaRedText" : "caixaGreyText", 24, row);
    check->setObjectName(QStringLiteral("caixaPickerCheck"));
    check->setProperty("ticked", ticked);
    layout->addWidget(check);
    QLabel* badge = glyphLabel(MaterialIcons::pointOfSale,
                               aberto ? "caixaBadgeGreen" : "caixaBadgeGrey", 18, row);
    badge->setProperty("soft", true);
    badge->setFixedSize(36, 36);
    layout->addWidget(badge);
    auto* texts = new QVBoxLayout;
    auto* first = new QHBoxLayout;
    first->addWidget(themedLabel(
        QStringLiteral("Caixa #") + (session.id ? QString::number(*session.id) : QString()),
        {"bodyText", 14, QFont::Bold, TextWrap::words}, row));
    QLabel* pill = themedLabel(
        aberto ? QStringLiteral("Aberto") : QStringLiteral("Fechado"),
        {aberto ? "caixaBadgeGreen" : "caixaBadgeGrey", 11, QFont::Bold, TextWrap::words}, row);
    pill->setObjectName(QStringLiteral("caixaPickerPill"));
    pill->setWordWrap(false);
    first->addWidget(pill);
    first->addStretch(1);
    texts->addLayout(first);
    QLabel* periodoLabel =
        themedLabel(periodo(session), {"bodyText", 12, QFont::Normal, TextWrap::words}, row);
    periodoLabel->setObjectName(QStringLiteral("caixaPickerPeriodo"));
    texts->addWidget(periodoLabel);
    if (session.operadorNome)
        texts->addWidget(
            themedLabel(*session.operadorNome, {"hint", 11, QFont::Normal, TextWrap::words}, row));
    layout->addLayout(texts, 1);
    // An absent total leaves the right side empty, while a total of zero is shown as a price.
    if (session.totalVendas) {
        QLabel* total = themedLabel(PriceConverter::convertPrice(*session.totalVendas),
                                    {"caixaRedText", 14, QFont::Bold, TextWrap::words}, row);
        total->setWordWrap(false);
        layout->addWidget(total);
    }
    return row;
}

namespace {

// The factory is taken by value so that the coroutine's frame owns it while the view is open. The
// result of the view is dropped.
QCoro::Task<> showSheet(ViewFactory factory) {
    co_await Navigation::showView(ViewKind::bottomSheet, std::move(factory));
}

}  // namespace

// The selection is handed over as a starting point and never returned; changes reach the caller
// through toggle alone.
QCoro::Task<> showCaixaSessionPicker(CaixaSessionPickerSheet::Toggle toggle, QSet<qint64> selected,
                                     QList<CaixaSessionModel> sessions) {
    // Not a coroutine itself: the sheet's inputs go into the factory before anything waits.
    return showSheet([toggle = std::move(toggle), selected = std::move(selected),
                      sessions = std::move(sessions)] {
        // The lambda is not mutable, so the captures are copied into the sheet and the factory
        // remains complete after a call.
        auto* sheet = new CaixaSessionPickerSheet(sessions, QColor(0xC6, 0x28, 0x28), selected,
                                                  toggle);
        sheet->setMinimumHeight(420);
        return sheet;
    });
}
