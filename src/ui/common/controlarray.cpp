/*
 * Makes a further label for a control array by copying the look of an existing one.
 */
#include "ui/common/controlarray.h"

namespace controlarray {

QLabel* NewMember(const QLabel& member0) {
    // The shared parent, if there is one, owns and deletes the copy.
    auto* member = new QLabel(member0.text(), member0.parentWidget());
    member->resize(member0.size());
    member->setPalette(member0.palette());
    member->setAutoFillBackground(member0.autoFillBackground());
    member->setFont(member0.font());
    member->setAlignment(member0.alignment());
    member->setWordWrap(member0.wordWrap());
    member->setEnabled(member0.isEnabled());
    member->hide();
    return member;
}

}  // namespace controlarray
