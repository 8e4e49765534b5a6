// SPDX-License-Identifier: MIT
// Answers the message boxes that open over the results window as they show, and keeps what
// they said: no test sits on a box.
#pragma once

#include <functional>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "support/uitesting.h"

namespace pylko {

// A box that offers to try again has that as its default button and "give up" as its only
// rejecting one; a box that only tells has OK.
inline QAbstractButton* giveUpButton(QMessageBox* box) {
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == QMessageBox::RejectRole) {
            return button;
        }
    }
    return nullptr;
}

class MessageCatcher : public QObject {
public:
    enum class Answer { Retry, GiveUp };
    // `answer` chooses for a box that offers a choice; it may do more first (release a lock).
    explicit MessageCatcher(std::function<Answer(QMessageBox*)> answer = nullptr)
        : answer_(std::move(answer)) {
        ++uitesting::AwaitedAnswers();
        qApp->installEventFilter(this);
    }
    ~MessageCatcher() override {
        qApp->removeEventFilter(this);
        --uitesting::AwaitedAnswers();
    }
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    std::vector<QString> texts;
    std::vector<QString> titles;
    std::vector<bool> choices;         // whether each box offered to try again
    std::vector<bool> defaultIsRetry;  // for each box that did: Enter and Escape try again
    bool parentShown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box != nullptr && event->type() == QEvent::Show &&
            !box->property("answered").toBool()) {
            box->setProperty("answered", true);
            // Answered as soon as the box has finished showing.
            QMetaObject::invokeMethod(
                this,
                [this, box = QPointer<QMessageBox>(box)] {
                    if (box) {
                        answer(box);
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void answer(QMessageBox* box) {
        texts.push_back(box->text());
        titles.push_back(box->windowTitle());
        parentShown = box->parentWidget() != nullptr && box->parentWidget()->isVisible();
        QAbstractButton* giveUp = giveUpButton(box);
        choices.push_back(giveUp != nullptr);
        if (giveUp == nullptr) {
            box->button(QMessageBox::Ok)->click();
            return;
        }
        defaultIsRetry.push_back(box->defaultButton() != nullptr &&
                                 box->defaultButton() != giveUp && box->escapeButton() != giveUp);
        const Answer a = answer_ ? answer_(box) : Answer::GiveUp;
        (a == Answer::GiveUp ? giveUp : static_cast<QAbstractButton*>(box->defaultButton()))
            ->click();
    }

    std::function<Answer(QMessageBox*)> answer_;
};

}  // namespace pylko
