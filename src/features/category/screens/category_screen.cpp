#include "features/category/screens/category_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/models/config_model.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/entity_card_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/list_picture_source.h"
#include "common/widgets/list_grid_toggle.h"
#include "common/widgets/view_only_badge_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/widgets/category_reorder_list.h"
#include "features/category/widgets/category_search_field.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"
#include "util/text_normalize_helper.h"

namespace {

constexpr int categoryChecklistIndent = 28;

QString categoryImageAddress(const CategoryModel& category) {
    QString base;
    if (const ConfigModel* config = ServerConfig::current())
        if (config->baseUrls) base = config->baseUrls->categoryImageUrl.value_or(QString());
    return base + QLatin1Char('/') + category.image.value_or(QString());
}

}  // namespace

CategoryScreen::CategoryScreen(CategoryScreenArgs args, CategoryScreenDeps deps, QWidget* parent)
    : QWidget(parent),
      _args(std::move(args)),
      _deps(std::move(deps)),
      _categories(*_deps.categories),
      // Read when the screen is made, so a sign-in as another user counts from the next screen.
      _mayEdit(!_deps.auth || _deps.auth->canAccess(QStringLiteral("food"))),
      _marcados(_args.preSelectedIds) {
    setObjectName(QStringLiteral("categoryScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    build();
    connect(&_categories, &Controller::changed, this, &CategoryScreen::refresh);
    refresh();
    carregar();
}

CategoryScreen::~CategoryScreen() = default;

const std::optional<QList<CategoryModel>>& CategoryScreen::levelList() const {
    if (_args.multiSelect) return _categories.flatCategories();
    return atTopLevel() ? _categories.categoryList() : _categories.subCategoryList();
}

std::optional<qint64> CategoryScreen::parentId() const {
    if (!_args.parentCategory) return std::nullopt;
    return _args.parentCategory->id;
}

QString CategoryScreen::nameDialogTitle() const {
    return atTopLevel() ? QStringLiteral("Nova categoria") : QStringLiteral("Nova subcategoria");
}

QString CategoryScreen::labelAt(int position) const {
    const QList<CategoryModel>& flat = *_categories.flatCategories();
    const QStringList parents = _categories.flatParentNames().value_or(QStringList());
    const QString name = flat.at(position).name.value_or(QString());
    const QString parent = position < parents.size() ? parents.at(position) : QString();
    return parent.isEmpty() ? name : parent + QStringLiteral(" > ") + name;
}

void CategoryScreen::build() {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    const QString title = (_args.multiSelect || atTopLevel())
                              ? Messages::text(QStringLiteral("categories"))
                              : _args.parentCategory->name.value_or(QString());
    QWidget* actions = _args.multiSelect ? nullptr : buildBarActions();
    _appBar = new CustomAppBarWidget(title, true, {}, actions, this);
    _appBar->setObjectName(QStringLiteral("categoryAppBar"));
    page->addWidget(_appBar);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("categoryBody"));
    _bodyColumn = new QVBoxLayout(body);
    _bodyColumn->setContentsMargins(15, 15, 15, 0);
    _bodyColumn->setSpacing(12);
    _searchField = new CategorySearchField(body);
    connect(_searchField, &CategorySearchField::textChanged, this, [this](const QString& text) {
        _typed = text;
        _search = TextNormalizeHelper::normalize(text);
        refresh();
    });
    _bodyColumn->addWidget(_searchField);
    page->addWidget(body, 1);

    if (_args.multiSelect) buildBottomBar(page);
    if (_mayEdit) buildCreateButton();
}

QWidget* CategoryScreen::buildBarActions() {
    auto* actions = new QWidget;
    actions->setObjectName(QStringLiteral("categoryBarActions"));
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    _badge = new ViewOnlyBadgeWidget(actions);
    row->addWidget(_badge);

    _reorderSpinner = new CircularProgressWidget(actions);
    _reorderSpinner->setObjectName(QStringLiteral("reorderSpinner"));
    _reorderSpinner->setFixedSize(18, 18);
    row->addWidget(_reorderSpinner);
    _reorderButton = new QToolButton(actions);
    _reorderButton->setObjectName(QStringLiteral("reorderButton"));
    _reorderButton->setFont(AppFonts::iconFont(24));
    _reorderButton->setCursor(Qt::PointingHandCursor);
    connect(_reorderButton, &QToolButton::clicked, this, &CategoryScreen::alternarReordenacao);
    row->addWidget(_reorderButton);

    _toggle = new ListGridToggle(
        _isGrid, [this](bool grid) { setGrid(grid); }, actions);
    _toggle->setObjectName(QStringLiteral("listGridToggle"));
    row->addWidget(_toggle);
    return actions;
}

void CategoryScreen::buildBottomBar(QVBoxLayout* page) {
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("categoryBottomBar"));
    bottom->setProperty("themeRole", QStringLiteral("bottomAppBar"));
    bottom->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(15, 10, 15, 15);
    _concluir = new CustomButtonWidget(
        QStringLiteral("Concluir"), [this] { concluir(); }, bottom);
    _concluir->setObjectName(QStringLiteral("concluirButton"));
    row->addWidget(_concluir);
    page->addWidget(bottom);
    updateConcluir();
}

void CategoryScreen::buildCreateButton() {
    CustomButtonWidget::Options options;
    options.width = 0;
    options.height = 48;
    options.fontSize = 14;
    options.radius = 24;
    options.icon = MaterialIcons::add;
    _fab = new CustomButtonWidget(
        _args.multiSelect ? QStringLiteral("Nova categoria") : nameDialogTitle(),
        [this] { criar(); }, options, this);
    _fab->setObjectName(QStringLiteral("createCategoryButton"));
    _fab->raise();
}

QList<CategoryModel> CategoryScreen::shownEntries() const {
    QList<CategoryModel> out;
    const auto& list = levelList();
    if (!list) return out;
    for (const CategoryModel& c : *list)
        if (_search.isEmpty() || TextNormalizeHelper::matches(c.name.value_or(QString()), _search))
            out.append(c);
    return out;
}

void CategoryScreen::refresh() {
    rebuildBody();
    updateBar();
}

void CategoryScreen::rebuildBody() {
    if (_content) {
        _bodyColumn->removeWidget(_content);
        _content->hide();
        // The cards stay for the next time; the rest is made for its moment.
        if (_content != _cards) _content->deleteLater();
    }
    _content = nullptr;
    _reorderList = nullptr;

    QWidget* parent = _searchField->parentWidget();
    const auto& list = levelList();
    bool searchShown = false;
    if (!list) {
        auto* holder = new QWidget(parent);
        holder->setObjectName(QStringLiteral("categoryLoading"));
        auto* centre = new QVBoxLayout(holder);
        centre->addStretch(1);
        centre->addWidget(new CircularProgressWidget(holder), 0, Qt::AlignCenter);
        centre->addStretch(1);
        _content = holder;
    } else if (list->isEmpty()) {
        _content = buildEmptyState();
    } else if (_args.multiSelect) {
        searchShown = true;
        _searchField->setHint(QStringLiteral("Buscar categoria (") + QString::number(list->size()) +
                              QStringLiteral(")..."));
        const SearchTerms terms = SearchTerms::parse(_search);
        QList<int> positions;
        for (int i = 0; i < list->size(); ++i)
            if (_search.isEmpty() || terms.matches(labelAt(i))) positions.append(i);
        _content = positions.isEmpty() ? buildNoResult() : buildChecklist(positions);
    } else if (_reordering) {
        if (!_workingOrder) _workingOrder = *list;
        _content = buildReorderList();
    } else {
        searchShown = true;
        _searchField->setHint((atTopLevel() ? QStringLiteral("Buscar categoria (")
                                            : QStringLiteral("Buscar subcategoria (")) +
                              QString::number(list->size()) + QStringLiteral(")..."));
        const QList<CategoryModel> entries = shownEntries();
        _content = entries.isEmpty() ? buildNoResult() : buildCards(entries);
    }
    _searchField->setVisible(searchShown);
    _bodyColumn->addWidget(_content, 1);
    _content->show();
    if (_fab) _fab->raise();
}

QWidget* CategoryScreen::buildEmptyState() {
    const bool topWording = _args.multiSelect || atTopLevel();
    auto* empty = new QWidget(_searchField->parentWidget());
    empty->setObjectName(QStringLiteral("categoryEmptyState"));
    auto* column = new QVBoxLayout(empty);
    column->setSpacing(10);
    column->addStretch(1);
    auto* icon = new QLabel(MaterialIcons::category, empty);
    icon->setProperty("themeRole", QStringLiteral("disabledText"));
    icon->setFont(AppFonts::iconFont(64));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = new QLabel(Messages::text(topWording ? QStringLiteral("no_category_found")
                                                       : QStringLiteral("no_subcategory_found")),
                             empty);
    title->setObjectName(QStringLiteral("emptyTitle"));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setFont(robotoMedium(16));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* text = new QLabel(
        topWording ? QStringLiteral("As categorias organizam o cardápio da sua loja e viram as "
                                    "abas do app do cliente.")
                   : QStringLiteral("Subcategorias ajudam a separar itens dentro desta categoria."),
        empty);
    text->setObjectName(QStringLiteral("emptyText"));
    text->setProperty("themeRole", QStringLiteral("secondaryText"));
    text->setFont(robotoRegular(13));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    // The checklist lets whoever may edit create; the maintenance screens only whoever may manage.
    const bool mayCreate = _args.multiSelect ? _mayEdit : mayManage();
    if (mayCreate) {
        CustomButtonWidget::Options options;
        options.width = 0;
        options.fontSize = 14;
        options.icon = MaterialIcons::add;
        auto* create = new CustomButtonWidget(
            topWording ? QStringLiteral("Criar primeira categoria")
                       : QStringLiteral("Criar subcategoria"),
            [this] { criar(); }, options, empty);
        create->setObjectName(QStringLiteral("emptyCreateButton"));
        column->addWidget(create, 0, Qt::AlignCenter);
    }
    column->addStretch(2);
    return empty;
}

QWidget* CategoryScreen::buildNoResult() {
    auto* view = new QWidget(_searchField->parentWidget());
    view->setObjectName(QStringLiteral("categoryNoResult"));
    auto* column = new QVBoxLayout(view);
    column->setSpacing(10);
    column->addStretch(1);
    auto* icon = new QLabel(MaterialIcons::searchOff, view);
    icon->setProperty("themeRole", QStringLiteral("disabledText"));
    icon->setFont(AppFonts::iconFont(48));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* text =
        new QLabel(QStringLiteral("Nada encontrado para \"") + _typed + QStringLiteral("\""), view);
    text->setObjectName(QStringLiteral("noResultText"));
    text->setProperty("themeRole", QStringLiteral("bodyText"));
    text->setFont(robotoRegular(14));
    text->setAlignment(Qt::AlignCenter);
    text->setTextFormat(Qt::PlainText);
    column->addWidget(text);
    auto* clear = new QPushButton(MaterialIcons::close, view);
    clear->setObjectName(QStringLiteral("noResultClear"));
    clear->setText(QStringLiteral("Limpar busca"));
    clear->setProperty("themeRole", QStringLiteral("textButton"));
    clear->setCursor(Qt::PointingHandCursor);
    connect(clear, &QPushButton::clicked, _searchField, &CategorySearchField::clear);
    column->addWidget(clear, 0, Qt::AlignCenter);
    column->addStretch(2);
    return view;
}

QWidget* CategoryScreen::buildCards(const QList<CategoryModel>& entries) {
    if (!_cards) {
        _pictures = new ListPictureSource(this);
        _cardRows = new EntityCardModel(this);
        EntityGridView::Options options;
        options.listSpacing = 20;
        // The last card stays clear of the floating button.
        options.margins = QMargins(0, 0, 0, 80);
        _cards = new EntityGridView(
            _cardRows, std::make_unique<EntityCardListDelegate>(*_cardRows, *_pictures), options,
            _searchField->parentWidget());
        _cards->setObjectName(QStringLiteral("categoryCards"));
        connect(_cards, &EntityGridView::triggered, this, &CategoryScreen::cardTapped);
    }
    _cardEntries = entries;
    QList<EntityCardRow> rows;
    rows.reserve(entries.size());
    for (const CategoryModel& c : entries) rows.append(cardRow(c));
    _cardRows->setRows(std::move(rows));
    _cards->setGrid(_isGrid);
    return _cards;
}

EntityCardRow CategoryScreen::cardRow(const CategoryModel& category) const {
    EntityCardRow row;
    row.key = QStringLiteral("categoryCard_") +
              (category.id ? QString::number(*category.id) : QStringLiteral("none"));
    row.title = category.name.value_or(QString());
    row.subtitle = Messages::text(QStringLiteral("id")) + QStringLiteral(": ") +
                   (category.id ? QString::number(*category.id) : QString());
    row.picture = categoryImageAddress(category);
    if (mayManage()) {
        row.trailing = EntityCardRow::Trailing{
            MaterialIcons::storefront,
            category.visivelNoAppCliente ? QStringLiteral("primaryIconButton")
                                         : QStringLiteral("disabledIconButton"),
            category.visivelNoAppCliente ? QStringLiteral("Aparece pro cliente")
                                         : QStringLiteral("Só uso interno")};
        if (_deps.products) row.menuValues.append(QStringLiteral("extra_0"));
        row.menuValues.append({QStringLiteral("edit"), QStringLiteral("delete")});
    }
    return row;
}

void CategoryScreen::cardTapped(int row, const QString& action, const QRect& where) {
    if (row < 0 || row >= _cardEntries.size()) return;
    const CategoryModel category = _cardEntries.at(row);
    if (action.isEmpty()) {
        tocar(category);
    } else if (action == EntityCardListDelegate::trailingAction) {
        alternarVitrine(category);
    } else if (action == EntityCardListDelegate::menuAction) {
        const QList<EntityCardAction> extra{
            {QStringLiteral("Produtos desta categoria"), MaterialIcons::checklist, {}}};
        openEntityCardMenu(
            this, extra, _cardRows->row(row).menuValues,
            [this, category](const QString& value) {
                if (value == QLatin1String("extra_0"))
                    aplicarEmProdutos(category);
                else if (value == QLatin1String("edit"))
                    renomear(category);
                else if (value == QLatin1String("delete"))
                    excluir(category);
            },
            where.topLeft() + QPoint(-20, 20));
    }
}

QWidget* CategoryScreen::buildReorderList() {
    _reorderList = new CategoryReorderList(*_workingOrder, _searchField->parentWidget());
    connect(_reorderList, &CategoryReorderList::reordered, this,
            [this] { _workingOrder = _reorderList->entries(); });
    return _reorderList;
}

QWidget* CategoryScreen::buildChecklist(const QList<int>& positions) {
    auto* scroll = new QScrollArea(_searchField->parentWidget());
    scroll->setObjectName(QStringLiteral("categoryChecklist"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* host = new QWidget(scroll);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 80);
    column->setSpacing(2);
    const QList<CategoryModel>& flat = *_categories.flatCategories();
    const QStringList parents = _categories.flatParentNames().value_or(QStringList());
    for (int position : positions) {
        const CategoryModel& category = flat.at(position);
        const QString parentName = position < parents.size() ? parents.at(position) : QString();
        const bool child = !parentName.isEmpty();
        auto* row = new QWidget(host);
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(child ? categoryChecklistIndent : 0, 2, 0, 2);
        rowColumn->setSpacing(0);
        auto* box = new QCheckBox(category.name.value_or(QString()), row);
        box->setObjectName(QStringLiteral("check_") +
                           (category.id ? QString::number(*category.id) : QStringLiteral("none")));
        box->setProperty("themeRole", QStringLiteral("checkBox"));
        box->setFont(child ? robotoRegular(14) : robotoMedium(14));
        box->setChecked(category.id && _marcados.contains(*category.id));
        box->setEnabled(category.id.has_value());
        if (category.id) {
            const qint64 id = *category.id;
            connect(box, &QCheckBox::toggled, this, [this, id](bool on) { marcar(id, on); });
        }
        rowColumn->addWidget(box);
        if (child) {
            auto* under = new QLabel(parentName, row);
            under->setProperty("themeRole", QStringLiteral("disabledText"));
            under->setFont(robotoRegular(11));
            under->setContentsMargins(26, 0, 0, 0);
            rowColumn->addWidget(under);
        }
        column->addWidget(row);
    }
    column->addStretch(1);
    scroll->setWidget(host);
    return scroll;
}

void CategoryScreen::updateBar() {
    if (_args.multiSelect) {
        if (_fab) _fab->setVisible(true);
        placeFloatingButton();
        return;
    }
    _badge->setVisible(!_mayEdit);
    const bool reorderShown = mayManage() && !_isGrid && _search.isEmpty();
    _reorderSpinner->setVisible(reorderShown && _saving);
    _reorderButton->setVisible(reorderShown && !_saving);
    _reorderButton->setEnabled(!_saving);
    _reorderButton->setText(_reordering ? MaterialIcons::check : MaterialIcons::swapVert);
    _reorderButton->setToolTip(_reordering ? QStringLiteral("Concluir ordenação")
                                           : QStringLiteral("Reordenar"));
    _reorderButton->setProperty("themeRole", _reordering ? QStringLiteral("primaryIconButton")
                                                         : QStringLiteral("iconButton"));
    _reorderButton->style()->unpolish(_reorderButton);
    _reorderButton->style()->polish(_reorderButton);
    _toggle->setVisible(!_reordering);
    _toggle->setGrid(_isGrid);
    if (_fab) _fab->setVisible(!_reordering);
    placeFloatingButton();
}

void CategoryScreen::updateConcluir() {
    if (!_concluir) return;
    _concluir->setLabel(_marcados.isEmpty()
                            ? QStringLiteral("Concluir")
                            : QStringLiteral("Concluir (") + QString::number(_marcados.size()) +
                                  QStringLiteral(")"));
}

void CategoryScreen::placeFloatingButton() {
    if (!_fab) return;
    const QSize hint = _fab->sizeHint();
    const int width = std::max(hint.width(), 160);
    const int bottomGap = _args.multiSelect && _concluir ? 85 : 20;
    _fab->setGeometry(this->width() - width - 20, height() - hint.height() - bottomGap, width,
                      hint.height());
    _fab->raise();
}

void CategoryScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFloatingButton();
}

void CategoryScreen::keyPressEvent(QKeyEvent* event) {
    // The desktop's pull-to-refresh.
    if (event->key() == Qt::Key_F5) return carregar();
    QWidget::keyPressEvent(event);
}

QList<qint64> CategoryScreen::workingOrder() const {
    QList<qint64> ids;
    if (_workingOrder)
        for (const CategoryModel& c : *_workingOrder)
            if (c.id) ids.append(*c.id);
    return ids;
}

void CategoryScreen::moveEntry(int from, int to) {
    if (_reorderList) _reorderList->moveEntry(from, to);
}

void CategoryScreen::setGrid(bool isGrid) {
    if (_isGrid == isGrid) return;
    _isGrid = isGrid;
    refresh();
}
