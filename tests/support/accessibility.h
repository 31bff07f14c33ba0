#pragma once

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>
#include <functional>

// What a screen reader is told of a widget: its name, description or value.
inline QString heard(QWidget *widget, QAccessible::Text what = QAccessible::Name)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(what) : QString();
}

// The names of `root` and of everything a screen reader finds under it.
inline QStringList heardNames(QWidget *root)
{
    QStringList names;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (!node)
            return;
        names << node->text(QAccessible::Name);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(root));
    return names;
}

// The controls under `root`, shown or not, that a screen reader could not
// tell apart: no accessible name, or an icon-only button without a tool tip.
inline QStringList unnamedControls(QWidget *root)
{
    QStringList missing;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : std::as_const(widgets)) {
        // A scroll area's bars are the area's, not controls of the view.
        if (qobject_cast<QScrollBar *>(widget))
            continue;
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (!button && !qobject_cast<QAbstractSlider *>(widget) && !qobject_cast<QLineEdit *>(widget)
            && !qobject_cast<QComboBox *>(widget))
            continue;
        // Where it sits, so a failure says which control.
        QString where = QString::fromLatin1(widget->metaObject()->className());
        for (QWidget *up = widget->parentWidget(); up && up != root; up = up->parentWidget())
            where += QStringLiteral(" in ") + QString::fromLatin1(up->metaObject()->className());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            missing << where + QStringLiteral(": no accessible name");
        if (button && button->text().isEmpty() && button->toolTip().isEmpty() && !button->icon().isNull())
            missing << where + QStringLiteral(": icon only, no tool tip");
    }
    return missing;
}
