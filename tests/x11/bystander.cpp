// A window of another program, for the desktop tests: it shows itself at the
// geometry given (x y width height), and reports on standard output each key
// and click it gets, one line each ("key", "click"), and each text dropped on
// it ("drop " and the text, percent-encoded). Its first line, "ready
// WINDOW-ID", comes once it is on screen. With a fifth argument, a press
// drags that text (percent-encoded) out instead of counting as a click.
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextStream>
#include <QUrl>
#include <QWidget>

namespace {

QTextStream out(stdout);

class Bystander : public QWidget
{
public:
    explicit Bystander(const QString &dragText) : m_dragText(dragText) { setAcceptDrops(true); }

protected:
    void keyPressEvent(QKeyEvent *) override { out << "key" << Qt::endl; }
    void mousePressEvent(QMouseEvent *) override
    {
        if (m_dragText.isNull()) {
            out << "click" << Qt::endl;
            return;
        }
        auto *data = new QMimeData;
        data->setText(m_dragText);
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        out << "dragging" << Qt::endl;
        drag->exec(Qt::CopyAction);
        out << "dragged" << Qt::endl;
    }
    // Ready once drawn: the server shows the window then, and the window
    // manager has placed it (a show event comes before either).
    void paintEvent(QPaintEvent *) override
    {
        if (std::exchange(m_painted, true))
            return;
        out << "ready " << winId() << Qt::endl;
    }
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        event->acceptProposedAction();
        out << "drop " << QUrl::toPercentEncoding(event->mimeData()->text()) << Qt::endl;
    }

private:
    QString m_dragText;
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 5 && arguments.size() != 6)
        return 2;
    Bystander window(arguments.size() == 6 ? QUrl::fromPercentEncoding(arguments[5].toUtf8()) : QString());
    window.setFocusPolicy(Qt::StrongFocus);
    window.setWindowTitle(QStringLiteral("Bystander"));
    window.setGeometry(arguments[1].toInt(), arguments[2].toInt(), arguments[3].toInt(), arguments[4].toInt());
    window.show();
    return app.exec();
}
