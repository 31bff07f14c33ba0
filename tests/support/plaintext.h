#pragma once

#include <QLabel>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

// Texts a user or another program supplies that a label guessing the format
// would draw as markup: "<b>x</b>" as a bold x, "<img src=x>" as a picture.
inline QStringList markupLookalikes() { return {QStringLiteral("<b>x</b>"), QStringLiteral("<img src=x>")}; }

// What is wrong with the labels under `root` that show `text`: none shows it
// exactly, or one may draw it as rich text. Empty when all is well.
inline QStringList markupShownAsMarkup(const QWidget *root, const QString &text)
{
    QStringList wrong;
    int holding = 0;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->text().contains(text))
            continue;
        ++holding;
        if (label->textFormat() != Qt::PlainText)
            wrong << QStringLiteral("%1 \"%2\" is not plain text").arg(label->metaObject()->className(), label->text());
    }
    if (holding == 0)
        wrong << QStringLiteral("no label shows \"%1\"").arg(text);
    return wrong;
}

// The text a tool tip shows: Qt draws it as markup where it looks like markup.
inline QString shownToolTip(const QString &toolTip)
{
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument shown;
    shown.setHtml(toolTip);
    return shown.toPlainText();
}
