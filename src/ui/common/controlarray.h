// Control arrays: only member 0 is designed; the other members start as hidden copies of it.
#pragma once

#include <QAbstractButton>
#include <QLabel>

namespace controlarray {

// A new member with member 0's caption, size, colours, font, alignment and enabled state,
// hidden, with the same parent.
QLabel* NewMember(const QLabel& member0);

template <typename Button>
Button* NewMember(const Button& member0) {
    auto* member = new Button(member0.parentWidget());
    member->setText(member0.text());
    member->resize(member0.size());
    member->setPalette(member0.palette());
    member->setFont(member0.font());
    member->setEnabled(member0.isEnabled());
    member->hide();
    return member;
}

}  // namespace controlarray
