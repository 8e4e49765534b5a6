// SPDX-License-Identifier: MIT
// Answers the message boxes that open over the results window, and keeps what they said.
#pragma once

#include <functional>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "support/uitesting.h"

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

class MessageCatcher {
public:
    enum Answer { kRetry, kGiveUp };
    // `answer` chooses for a box that offers a choice; it may do more first (release a lock).
    explicit MessageCatcher(std::function<Answer(QMessageBox*)> answer = nullptr)
        : answer_(std::move(answer)) {
        ++uitesting::AwaitedAnswers();
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible() || box->property("answered").toBool()) {
                return;
            }
            box->setProperty("answered", true);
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
                                     box->defaultButton() != giveUp &&
                                     box->escapeButton() != giveUp);
            const Answer a = answer_ ? answer_(box) : kGiveUp;
            (a == kGiveUp ? giveUp : static_cast<QAbstractButton*>(box->defaultButton()))->click();
        });
        timer_.start(10);
    }
    ~MessageCatcher() { --uitesting::AwaitedAnswers(); }
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    std::vector<QString> texts;
    std::vector<QString> titles;
    std::vector<bool> choices;         // whether each box offered to try again
    std::vector<bool> defaultIsRetry;  // for each box that did: Enter and Escape try again
    bool parentShown = false;

private:
    std::function<Answer(QMessageBox*)> answer_;
    QTimer timer_;
};
