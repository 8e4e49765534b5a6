// SPDX-License-Identifier: MIT
// Control arrays: only member 0 is designed; the other members start as hidden copies of it.
#pragma once

#include <type_traits>

#include <QLabel>
#include <QWidget>

namespace pylko {

namespace controlarray {

// A new member with member 0's caption, size, colours, font and enabled state (and, for a
// label, its alignment and wrapping), hidden, with the same parent.
template <typename Control>
Control* newMember(const Control& member0) {
    auto* member = new Control(member0.parentWidget());
    member->setText(member0.text());
    member->resize(member0.size());
    member->setPalette(member0.palette());
    member->setAutoFillBackground(member0.autoFillBackground());
    member->setFont(member0.font());
    member->setEnabled(member0.isEnabled());
    if constexpr (std::is_base_of_v<QLabel, Control>) {
        member->setAlignment(member0.alignment());
        member->setWordWrap(member0.wordWrap());
    }
    member->hide();
    return member;
}

}  // namespace controlarray

}  // namespace pylko
