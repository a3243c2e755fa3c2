// A conversation of 1,000 messages in a 1366×768 window: what opening the chat costs to its first
// picture with the first page of 10, and one frame of scrolling once all 100 pages are in. The
// messages answer from memory at once, so the screen alone is measured.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

#include "bench_main.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/domain/services/chat_service_interface.h"
#include "features/chat/screens/chat_screen.h"
#include "helper/get_di.h"
#include "screen_bench_environment.h"
#include "support/task_runner.h"
#include "util/json.h"

namespace {

// With pages of 10 this makes 100 pages. The scrolling benchmark works out its last page from
// these two constants, so the size should stay a multiple of the page size.
constexpr int conversationSize = 1'000;
constexpr int pageSize = 10;
const QSize windowSize(1366, 768);

Json side(qint64 id, const char* first, const char* last) {
    return Json{{"id", id}, {"f_name", first}, {"l_name", last}, {"image", "p.png"}};
}

// Answers each page request with the same conversation, id 7 between sender 1 and customer 21, and
// works the messages out from the page number alone. The ids asked for are ignored, so the caller
// has to ask with matching ones.
class MemoryChatService final : public ChatServiceInterface {
public:
    QCoro::Task<std::optional<ConversationsModel>> getConversationList(int) override {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<ConversationsModel>> searchConversationList(QString) override {
        co_return std::nullopt;
    }
    QCoro::Task<Response> getMessages(int page, std::optional<qint64>, UserType,
                                      std::optional<qint64>) override {
        Json messages = Json::array();
        for (int i = 0; i < pageSize; ++i) {
            // Numbers fall from the newest message: page 1 holds 1000 down to 991, and page 100
            // holds 10 down to 1.
            const int n = conversationSize - (page - 1) * pageSize - i;
            // Every third message comes from the customer, id 21, and the others from id 1, so
            // both sides of the conversation are drawn.
            Json m{{"id", n},
                   {"sender_id", n % 3 == 0 ? 21 : 1},
                   {"is_seen", 1},
                   {"created_at", "2024-05-10T14:00:00.000000Z"}};
            // A multiple of 7 has no text and two pictures instead; on the first page that is
            // message 994 alone.
            m["message"] = n % 7 == 0 ? Json(nullptr)
                                      : Json("Mensagem " + std::to_string(n) +
                                             ": o pedido está a caminho, chega em dez minutos.");
            // The file names travel as a string that contains a JSON list, not as a list.
            m["file"] = n % 7 == 0 ? Json(R"(["a.png","b.png"])") : Json(nullptr);
            messages.push_back(m);
        }
        Response response;
        response.statusCode = 200;
        response.body = Json{{"total_size", conversationSize},
                             {"limit", pageSize},
                             {"offset", page},
                             {"status", true},
                             {"conversation",
                              {{"id", 7},
                               {"sender_type", "vendor"},
                               {"receiver_type", "customer"},
                               {"sender", side(1, "Cantina", "da Praça")},
                               {"receiver", side(21, "Ana", "Souza")}}},
                             {"messages", messages}};
        co_return response;
    }
    QCoro::Task<Response> sendMessage(QString, QList<MultipartBody>, std::optional<qint64>,
                                      std::optional<qint64>, UserType) override {
        co_return Response::reportedFailure();
    }
};

// Layout requests are delivered by hand because no event loop is running between frames; without
// that the picture could show stale positions. Widgets given to deleteLater are destroyed here
// too, so they don't pile up from one frame to the next.
void frame(QWidget& screen, QPixmap& target) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    screen.render(&target);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct ChatBench {
    // Declared before the controller, which is built on it, so that it is destroyed last.
    MemoryChatService service;
    ChatController controller{service};

    // The customer and conversation ids are the ones the memory service answers with. The screen
    // keeps a pointer to this struct's controller, so it must be gone before the struct is. It is
    // sized but not shown; a caller that needs it visible shows it.
    std::unique_ptr<ChatScreen> open() {
        ChatScreenDeps deps;
        deps.chat = &controller;
        deps.signedIn = true;
        ChatScreenInputs inputs;
        inputs.body.customerId = 21;
        inputs.conversationId = 7;
        auto screen = std::make_unique<ChatScreen>(deps, inputs);
        screen->resize(windowSize);
        return screen;
    }
};

// From the screen's making to its first picture with the first page in.
void BM_ChatOpenFirstPage(benchmark::State& state) {
    ChatBench bench;
    QPixmap target(windowSize);
    for (auto _ : state) {
        auto screen = bench.open();
        // The first page the screen asked for as it opened, and the redraw it brings.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        frame(*screen, target);
        // Timing is not paused here, so each iteration also counts the cost of taking the screen
        // down.
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["bubbles"] = pageSize;
}
BENCHMARK(BM_ChatOpenFirstPage)->Unit(benchmark::kMillisecond);

// One frame of scrolling by a wheel's step over all 1,000 messages.
void BM_ChatScrollFrame(benchmark::State& state) {
    ChatBench bench;
    auto screen = bench.open();
    screen->show();
    QCoreApplication::processEvents();
    NotificationBodyModel body;
    body.customerId = 21;
    // Starts at 2 because opening the screen brings page 1. The 99 pages loaded here add 990
    // messages to the first 10, and each is awaited and handed to the screen before the next is
    // asked for.
    for (int page = 2; page <= conversationSize / pageSize; ++page) {
        awaitTask(bench.controller.getMessages(page, body, std::nullopt, 7));
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    auto* area = screen->messagesArea();
    QWidget* viewport = area->viewport();
    // Sized from the viewport once the window has been shown and filled, since only the scrolling
    // area is drawn and not the whole screen.
    QPixmap target(viewport->size());
    QScrollBar* bar = area->verticalScrollBar();
    for (auto _ : state) {
        // Moves up, towards older messages, by three single steps: with a step of 20, from 500 to
        // 440.
        const int next = bar->value() - bar->singleStep() * 3;
        // A move that would reach or pass the top goes back to the bottom instead, so the loop can
        // run for any number of iterations. With a minimum of 0 and a move of 60, both 60 and 45
        // lead to the maximum.
        bar->setValue(next < bar->minimum() + 1 ? bar->maximum() : next);
        viewport->render(&target);
    }
    // Counted from the screen, so the report shows whether the whole conversation was really in.
    state.counters["bubbles"] = double(screen->bubbles().size());
}
BENCHMARK(BM_ChatScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchMain<ScreenBenchEnvironment>(argc, argv, [] { Get::reset(); });
}
