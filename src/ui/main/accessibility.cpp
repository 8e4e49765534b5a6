#include "ui/main/accessibility.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>

#include "ui/common/announcer.h"
#include "ui/common/picturebox.h"
#include "ui/main/piece.h"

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
            return QCoreApplication::translate("Piece", "印");
        }
        return QAccessibleWidget::localizedActionName(name);
    }

    QString localizedActionDescription(const QString& name) const override {
        if (name == pressAction()) {
            return QCoreApplication::translate(
                "Piece", "こまを選ぶ、選んだこまと入れ替える、選ぶのをやめる");
        }
        if (name == showMenuAction()) {
            return QCoreApplication::translate("Piece", "こまの印をつける、消す");
        }
        return QAccessibleWidget::localizedActionDescription(name);
    }

    // As with Qt's own buttons, the press is carried out after the assistive technology's
    // call has returned: the press that solves the board opens a modal box, and the call,
    // and the screen reader with it, would otherwise wait until the player closed it.
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            PressLater(Qt::LeftButton);
        } else if (name == showMenuAction()) {
            PressLater(Qt::RightButton);
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    Piece* piece() const { return static_cast<Piece*>(widget()); }

    void PressLater(Qt::MouseButton button) const {
        QMetaObject::invokeMethod(
            piece(),
            [p = QPointer<Piece>(piece()), button] {
                if (p != nullptr) {
                    p->PressButton(button);
                }
            },
            Qt::QueuedConnection);
    }
};

// A picture box is a group of the controls shown in it (the board and its pieces), or a
// picture when it holds none (a history thumbnail); never a window. Controls hidden in it,
// such as the spare pieces of a smaller board, are not among its children.
class PictureBoxAccessible : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box)
        : QAccessibleWidget(box, QAccessible::Grouping) {}

    QAccessible::Role role() const override {
        return ChildWidgets().isEmpty() ? QAccessible::Graphic : QAccessible::Grouping;
    }

    int childCount() const override { return static_cast<int>(ShownChildren().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = ShownChildren();
        if (index < 0 || index >= children.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(children[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        return static_cast<int>(ShownChildren().indexOf(child->object()));
    }

private:
    QList<QWidget*> ChildWidgets() const {
        return widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    }
    QList<QWidget*> ShownChildren() const {
        QList<QWidget*> shown;
        for (QWidget* w : ChildWidgets()) {
            if (!w->isWindow() && !w->isHidden()) {
                shown.append(w);
            }
        }
        return shown;
    }
};

// The announcer is a notification named by its last message.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return static_cast<Announcer*>(widget())->Message();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (className == QLatin1String("Piece")) {
        return new PieceAccessible(static_cast<Piece*>(object));
    }
    if (className == QLatin1String("PictureBox")) {
        return new PictureBoxAccessible(static_cast<PictureBox*>(object));
    }
    if (className == QLatin1String("Announcer")) {
        return new AnnouncerAccessible(static_cast<Announcer*>(object));
    }
    return nullptr;
}

}  // namespace

namespace accessibility {

void Install() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace accessibility
