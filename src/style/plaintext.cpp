#include "plaintext.h"

#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

void keepMessageTextsPlain(QMessageBox *box)
{
    box->setTextFormat(Qt::PlainText);
    // The box's format reaches only its main text; the informative text has
    // a label of its own, made when that text is first set.
    if (auto *informative = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
}

QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}
