// A second floor: the bare window with a few lines of text in the four faces
// Tintora's main window draws (sans, bold sans at title size, monospaced and
// bold monospaced) and one button. Any window that shows text pays for the
// text shaping and font files this loads, which the bare window does not.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QLabel *label(const QString &text, QFont font, int pixelSize, bool bold)
{
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    auto *line = new QLabel(text);
    line->setFont(font);
    return line;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    const QFont sans = QApplication::font();
    const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto *column = new QVBoxLayout(&window);
    column->addWidget(label(QStringLiteral("#1E3A8A"), sans, 22, true));
    column->addWidget(label(QStringLiteral("Navy Seal"), sans, 13, false));
    column->addWidget(label(QStringLiteral("rgb(30, 58, 138)"), mono, 12, false));
    column->addWidget(label(QStringLiteral("HEX"), mono, 11, true));
    column->addWidget(new QPushButton(QStringLiteral("Pick")));
    column->addStretch();
    window.resize(340, 770);
    window.show();
    return QApplication::exec();
}
