#pragma once

#include <QWidget>

#include "features/restaurant/domain/models/review_model.h"
#include "features/review/screens/customer_review_screen_deps.h"

class CustomButtonWidget;
class QPlainTextEdit;

// One review with the restaurant's answer: written or changed in write mode, shown in view mode,
// and neither when the platform does not let restaurants reply.
class ReviewReplyScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReviewReplyScreen)

public:
    static constexpr int replyBoxHeight = 120;
    static constexpr int replyBoxLines = 5;

    ReviewReplyScreen(CustomerReviewScreenDeps deps, bool isGiveReply, ReviewModel review,
                      bool restaurantReviewReplyStatus, QWidget* parent = nullptr);
    ~ReviewReplyScreen() override;

    bool isGiveReply() const { return _isGiveReply; }
    bool repliesAllowed() const { return _allowed; }
    QPlainTextEdit* replyInput() const { return _input; }
    CustomButtonWidget* button() const { return _button; }

    void send();
    // View mode's button: the same review opened again ready to edit its reply.
    void reopenForEditing();

private:
    QWidget* buildBody();
    QWidget* buildBottomBar();
    void refreshBottomBar();

    CustomerReviewScreenDeps _deps;
    bool _isGiveReply;
    ReviewModel _review;
    bool _allowed;
    QPlainTextEdit* _input = nullptr;
    CustomButtonWidget* _button = nullptr;
    QWidget* _spinner = nullptr;
};
