// SPDX-License-Identifier: MIT
#include "ui/common/lineeditaccessible.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QTextBoundaryFinder>
#include <QValidator>

namespace pylko {

namespace {

// A line edit as Qt's own interface shows it, but for two faults of Qt 6.4's. Asked for the
// word or the sentence at an offset where its search runs off either end of the text (the end
// of "Taro", the start of " a"), Qt's reading of the text never returns and the program hangs;
// Orca asks just that when Ctrl+Left leaves the end of a typed name. And its attribute runs
// are empty (see attributes()).
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (t == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        QString str;
        if (t == QAccessible::Value && edit()->echoMode() == QLineEdit::Normal) {
            str = edit()->text();
        } else if (t == QAccessible::Value && edit()->echoMode() != QLineEdit::NoEcho) {
            str = QString(edit()->text().size(), u'*');
        }
        if (str.isEmpty()) {
            str = QAccessibleWidget::text(t);
        }
        if (str.isEmpty() && t == QAccessible::Description) {
            str = edit()->placeholderText();
        }
        return str;
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        setIfValid(fitting(text, characterCount()).toString());
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = edit()->isReadOnly();
        s.editable = !edit()->isReadOnly();
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            edit()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            const int start = clamped(startOffset);
            edit()->setSelection(start, clamped(endOffset) - start);
        }
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(clamped(position)); }
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset || edit()->echoMode() != QLineEdit::Normal) {
            return {};
        }
        const int start = clamped(startOffset);
        return edit()->text().mid(start, clamped(endOffset) - start);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        if (!readable(&offset, startOffset, endOffset)) {
            return {};
        }
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        if (!readable(&offset, startOffset, endOffset)) {
            return {};
        }
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        if (!readable(&offset, startOffset, endOffset)) {
            return {};
        }
        if (boundaryType == QAccessible::WordBoundary) {
            return itemAt(QTextBoundaryFinder::Word, offset, startOffset, endOffset);
        }
        if (boundaryType == QAccessible::SentenceBoundary) {
            return itemAt(QTextBoundaryFinder::Sentence, offset, startOffset, endOffset);
        }
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    }

    // Where a character stands, measured from the left of the text: Qt keeps how far the text
    // has scrolled to itself, so a long name scrolled to the left is placed as if it were not.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) {
            return {};
        }
        const QString ch = text(offset, offset + 1);
        if (ch.isEmpty()) {
            return {};
        }
        const QFontMetrics metrics(edit()->font());
        const QRect contents = edit()->contentsRect().marginsRemoved(edit()->textMargins());
        const QRect r(contents.left() + kHorizontalMargin +
                          metrics.horizontalAdvance(edit()->text().left(offset)),
                      contents.top(), metrics.horizontalAdvance(ch), metrics.height());
        return {edit()->mapToGlobal(r.topLeft()), r.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        edit()->setCursorPosition(clamped(endIndex));
        edit()->setCursorPosition(clamped(startIndex));
    }
    // The text has no attributes of its own: one run over all of it. Qt's own interface gives
    // an empty run at each offset, and Orca, joining the runs, leaves the last character out
    // when it reads the box ("Tar" read as "Ta").
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        if (offset < 0 || offset > characterCount()) {
            *startOffset = *endOffset = -1;
        } else {
            *startOffset = 0;
            *endOffset = characterCount();
        }
        return {};
    }

    // QAccessibleEditableTextInterface: a screen reader's edits pass the validator as typing
    // does.
    void deleteText(int startOffset, int endOffset) override {
        const int start = clamped(startOffset);
        const int end = clamped(endOffset);
        if (start < end) {
            setIfValid(edit()->text().remove(start, end - start));
        }
    }
    void insertText(int offset, const QString& text) override {
        // QString would fill the gap up to an offset past the end with blanks.
        if (offset >= 0 && offset <= characterCount()) {
            setIfValid(edit()->text().insert(offset, fitting(text, 0)));
        }
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        const int start = clamped(startOffset);
        const int end = clamped(endOffset);
        if (start <= end) {
            const QStringView kept = fitting(text, end - start);
            setIfValid(edit()->text().replace(start, end - start, kept.data(), kept.size()));
        }
    }

private:
    // The space QLineEdit leaves between its frame and its text.
    static constexpr int kHorizontalMargin = 2;

    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    // A client may send any offset, INT_MIN and INT_MAX too: held inside the text before any
    // arithmetic on it, so that no difference of two offsets can overflow.
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // The part of a client's text that the box has room for, once `replaced` of its characters
    // are gone: the box keeps no more than its maximum length anyway. Held to that before
    // any copy or any check of it, since Qt's bridge pads an insertion to whatever length
    // the client claims, 2^31-1 characters (4 GB) too, and the validator reads all it is given.
    QStringView fitting(const QString& text, int replaced) const {
        const qsizetype room = std::max(0, edit()->maxLength() - (characterCount() - replaced));
        return QStringView(text).left(room);
    }

    // A hidden text has no words to give: nothing, as Qt's own interface does.
    bool readable(int* offset, int* startOffset, int* endOffset) const {
        if (edit()->echoMode() != QLineEdit::Normal) {
            *startOffset = *endOffset = -1;
            return false;
        }
        if (*offset == -2) {
            *offset = cursorPosition();
        }
        if (*offset < 0 || *offset > characterCount()) {
            *startOffset = *endOffset = -1;
            return false;
        }
        return true;
    }

    // The word or sentence around `offset`, as Qt finds it: back to the boundary where one
    // starts or ends, on to the next such boundary. The end of the text, where a caret stands
    // after the last word, is in that last word.
    QString itemAt(QTextBoundaryFinder::BoundaryType type, int offset, int* startOffset,
                   int* endOffset) const {
        const QString txt = edit()->text();
        const int length = static_cast<int>(txt.size());
        *startOffset = *endOffset = -1;
        if (length == 0 || offset < 0 || offset > length) {
            return {};
        }
        const QTextBoundaryFinder::BoundaryReasons item =
            QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
        QTextBoundaryFinder finder(type, txt);
        finder.setPosition(std::min(offset, length - 1));
        while (finder.position() > 0 && !(finder.boundaryReasons() & item)) {
            finder.toPreviousBoundary();
        }
        *startOffset = static_cast<int>(finder.position());
        qsizetype end = finder.toNextBoundary();
        while (end > 0 && end < length && !(finder.boundaryReasons() & item)) {
            end = finder.toNextBoundary();
        }
        *endOffset = end < 0 ? length : static_cast<int>(end);
        return txt.mid(*startOffset, *endOffset - *startOffset);
    }

    void setIfValid(QString text) {
        if (const QValidator* validator = edit()->validator(); validator != nullptr) {
            int pos = 0;
            if (validator->validate(text, pos) != QValidator::Acceptable) {
                return;
            }
        }
        edit()->setText(text);
    }
};

}  // namespace

QAccessibleInterface* newLineEditAccessible(QLineEdit* edit) {
    return new LineEditAccessible(edit);
}

}  // namespace pylko
