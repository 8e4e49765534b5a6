// SPDX-License-Identifier: MIT
#include "app/accessibility.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>

#include "ui/common/announcer.h"
#include "ui/common/lineeditaccessible.h"
#include "ui/common/picturebox.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/main/boardview.h"
#include "ui/main/piece.h"

namespace pylko {

namespace {

// A piece is a push button whose Press action is the left button and whose menu action is
// the right button, as on the board: pick or exchange, and the mark. A disabled piece, like
// one that no game uses, offers neither.
class PieceAccessible : public QAccessibleWidget {
public:
    explicit PieceAccessible(Piece* piece) : QAccessibleWidget(piece, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && piece()->accessibleName().isEmpty()) {
            return piece()->text();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = piece()->isDown();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (piece()->isEnabled()) {
            names << pressAction() << showMenuAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    QString localizedActionName(const QString& name) const override {
        if (name == showMenuAction()) {
            return QCoreApplication::translate("pylko::Piece", "印");
        }
        return QAccessibleWidget::localizedActionName(name);
    }

    QString localizedActionDescription(const QString& name) const override {
        if (name == pressAction()) {
            return QCoreApplication::translate(
                "pylko::Piece", "こまを選ぶ、選んだこまと入れ替える、選ぶのをやめる");
        }
        if (name == showMenuAction()) {
            return QCoreApplication::translate("pylko::Piece", "こまの印をつける、消す");
        }
        return QAccessibleWidget::localizedActionDescription(name);
    }

    // The press returns at once: a press that finishes the game leaves the message box and
    // the results window to open after it.
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            piece()->pressButton(Qt::LeftButton);
        } else if (name == showMenuAction()) {
            piece()->pressButton(Qt::RightButton);
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    Piece* piece() const { return static_cast<Piece*>(widget()); }
};

// A picture box is a group of the controls shown in it (the board and its pieces), or a
// picture when it holds none (a history thumbnail); never a window. Controls hidden in it,
// such as the spare pieces of a smaller board, are not among its children.
class PictureBoxAccessible : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box)
        : QAccessibleWidget(box, QAccessible::Grouping) {}

    QAccessible::Role role() const override {
        return childWidgets().isEmpty() ? QAccessible::Graphic : QAccessible::Grouping;
    }

    int childCount() const override { return static_cast<int>(shownChildren().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = shownChildren();
        if (index < 0 || index >= children.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(children[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        return static_cast<int>(shownChildren().indexOf(child->object()));
    }

private:
    QList<QWidget*> childWidgets() const {
        return widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    }
    QList<QWidget*> shownChildren() const {
        QList<QWidget*> shown;
        for (QWidget* w : childWidgets()) {
            if (!w->isWindow() && !w->isHidden()) {
                shown.append(w);
            }
        }
        return shown;
    }
};

// A count label heads its row or column with that line's counts: a header, not a loose label.
// Orca reads every loose label of three words or more when the focus comes into the board, so
// the English counts were read all at once before the piece, whose description reads its own
// lines' counts already. A row or column header it reads only as part of a table.
class CountLabelAccessible : public QAccessibleWidget {
public:
    explicit CountLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        const QString name = widget()->objectName();
        return name == QLatin1String(BoardView::kRowCountsName)      ? QAccessible::RowHeader
               : name == QLatin1String(BoardView::kColumnCountsName) ? QAccessible::ColumnHeader
                                                                     : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }
};

// The announcer is a notification named by its last message.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return static_cast<Announcer*>(widget())->message();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (className == QLatin1String(Piece::staticMetaObject.className())) {
        return new PieceAccessible(static_cast<Piece*>(object));
    }
    if (className == QLatin1String(PictureBox::staticMetaObject.className())) {
        return new PictureBoxAccessible(static_cast<PictureBox*>(object));
    }
    if (auto* label = qobject_cast<QLabel*>(object);
        label != nullptr && qobject_cast<BoardView*>(label->parentWidget()) != nullptr) {
        return new CountLabelAccessible(label);
    }
    if (className == QLatin1String(Announcer::staticMetaObject.className())) {
        return new AnnouncerAccessible(static_cast<Announcer*>(object));
    }
    if (object->objectName() == QLatin1String(Announcer::kAreaName)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    // The help window is a window of its own, but a dialog to a screen reader: Orca reads a
    // dialog's description when it opens, and the help window's description is its text.
    if (auto* help = qobject_cast<HelpWindow*>(object); help != nullptr) {
        return new QAccessibleWidget(help, QAccessible::Dialog);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(object); edit != nullptr) {
        return newLineEditAccessible(edit);
    }
    return nullptr;
}

}  // namespace

namespace accessibility {

void install() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

}  // namespace accessibility

}  // namespace pylko
