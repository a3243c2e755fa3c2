// A receipt of 80 lines typed in by hand, against the back-end double in the same process. On
// the cost screen's table, a key typed into one line's margin or other costs, from the key to
// that line's sale price written and the screen painted again (the other lines untouched); in
// the line editor of the narrow window, a key of its keypad to the three values shown again. On
// the entry screen, one line's new quantity added, from "Adicionar" to the 80 rows of the table
// made again and painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "bench_main.h"
#include "common/widgets/custom_button_widget.h"
#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/screens/cost_management_screen.h"
#include "features/stock/screens/manual_entry_screen.h"
#include "features/stock/stock_test_support.h"
#include "features/stock/widgets/cost_line_editor_dialog.h"
#include "features/stock/widgets/manual_entry_add_card.h"
#include "features/stock/widgets/manual_entry_lines_card.h"
#include "features/stock/widgets/stock_affix_field.h"
#include "features/stock/widgets/stock_quantity_stepper.h"
#include "screen_bench_environment.h"
#include "support/program_assets.h"

namespace {

using namespace StockTestSupport;

constexpr int receiptLines = 80;

StockHarness* harness = nullptr;

// A draft of 80 foods of the double, each with a cost, a previous cost and a sale price.
void fillReceipt() {
    ManualEntryController& entries = *harness->manualEntries;
    entries.clearDraft();
    for (int i = 0; i < receiptLines; ++i) {
        StockItem item;
        item.itemId = 1 + 3 * i;
        item.itemType = QStringLiteral("food");
        item.name = QStringLiteral("Produto da entrada número ") + QString::number(i + 1);
        item.price = 12.0 + i % 9;
        entries.addLine(item, 1 + i % 12, 4.5 + i % 7);
        entries.editLine(item.itemId, [i](ManualEntryLine& line) {
            line.previousCost = i % 2 ? std::optional<double>(4.0 + i % 5) : std::nullopt;
        });
    }
}

void BM_CostTypedInTheTableOfAReceiptOf80Lines(benchmark::State& state) {
    fillReceipt();
    CostManagementScreen screen(harness->deps());
    screen.resize(1280, 800);
    screen.show();
    QCoreApplication::processEvents();
    screen.repaint();
    if (!screen.isWide() || screen.fields().size() != receiptLines) state.SkipWithError("no table");
    int typed = 0;
    for (auto _ : state) {
        const CostManagementScreen::LineFields& f = screen.fields().at(typed % receiptLines);
        QLineEdit* field = typed % 2 ? f.other->lineEdit() : f.margin->lineEdit();
        state.PauseTiming();
        field->setFocus();
        field->setText(QString::number(10 + typed % 40));
        field->setCursorPosition(int(field->text().size()));
        state.ResumeTiming();
        QTest::keyClick(field, Qt::Key(Qt::Key_0 + typed % 10));
        QCoreApplication::processEvents();
        screen.repaint();
        ++typed;
    }
    state.counters["lines"] = double(screen.fields().size());
}
BENCHMARK(BM_CostTypedInTheTableOfAReceiptOf80Lines)->Unit(benchmark::kMillisecond);

void BM_KeypadKeyOfTheLineEditor(benchmark::State& state) {
    fillReceipt();
    CostLineEditorDialog dialog(harness->manualEntries->draftLines().at(40), {});
    dialog.resize(dialog.sizeHint());
    dialog.show();
    QCoreApplication::processEvents();
    int pressed = 0;
    for (auto _ : state) {
        if (pressed % 8 == 0) dialog.select(CostKeypad::Field(pressed / 8 % 3));
        dialog.key(QString::number(pressed % 10))->click();
        QCoreApplication::processEvents();
        dialog.repaint();
        ++pressed;
    }
}
BENCHMARK(BM_KeypadKeyOfTheLineEditor)->Unit(benchmark::kMillisecond);

void BM_LineAddedToAReceiptOf80Lines(benchmark::State& state) {
    fillReceipt();
    ManualEntryScreen screen(harness->deps());
    screen.resize(1280, 800);
    screen.show();
    QCoreApplication::processEvents();
    ManualEntryAddCard& add = *screen.addCard();
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        add.select(harness->manualEntries->draftLines().at(added % receiptLines).product);
        add.quantity()->setValue(2 + added % 30);
        state.ResumeTiming();
        add.addButton()->click();
        QCoreApplication::processEvents();
        screen.repaint();
        ++added;
    }
    if (screen.linesCard()->tableRows().size() != receiptLines) state.SkipWithError("rows missing");
    state.counters["rebuilds"] = screen.linesCard()->rebuilds();
}
BENCHMARK(BM_LineAddedToAReceiptOf80Lines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ScreenBenchEnvironment environment(argc, argv);
    ProgramAssets::load();
    StockHarness stock;
    StockBackendDouble::seedItems(*stock.state, 1500);
    harness = &stock;
    const int code = runBenchmarks(argc, argv);
    harness->manualEntries->clearDraft();
    harness = nullptr;
    return code;
}
