/*
 * Exercises the contrast parts of the main window, each slot building its own MainWindowFixture
 * (called Window here) that bundles the window with its logic, settings, history and fake desktop.
 * setPair drives colours straight through the logic, bypassing any input sheet, and the window
 * reacts through its own connections. inkOf turns the APCA value colour into a coarse hue class,
 * and dragged imitates a mouse drag and reads what it carries. Slots cover the APCA line's
 * visibility and texts, the nearest passing foregrounds and their chips, and the colour vision
 * sheet's ratios and closing.
 */
#include "color/visionsimulation.h"
#include "main/apcaline.h"
#include "main/colorinputsheet.h"
#include "main/colorvisionsheet.h"
#include "main/compliancepill.h"
#include "main/contrastsection.h"
#include "main/detailssection.h"
#include "main/headerbar.h"
#include "main/mypalettesection.h"
#include "main/nearestpassingrow.h"
#include "main/suggestionchip.h"
#include "picking/gui/toastview.h"
#include "picking/gui/toastwindowcontroller.h"
#include "style/readableink.h"
#include "style/themecolors.h"
#include "support/accessibility.h"
#include "support/mainwindowfixture.h"
#include "support/textfit.h"

#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The hue of the APCA value.
enum class Ink { green, accent, red };
// Registered so Ink can be a data column.
Q_DECLARE_METATYPE(Ink)

namespace {

using Window = MainWindowFixture;

// A channel is dominant when it tops each other channel by more than 40 of 255; for example (40,
// 160, 60) is green, while (120, 110, 200) beats green by only 10 in red and falls to accent.
Ink inkOf(const QColor &color)
{
    if (color.green() > color.red() + 40 && color.green() > color.blue() + 40)
        return Ink::green;
    if (color.red() > color.green() + 40 && color.red() > color.blue() + 40)
        return Ink::red;
    return Ink::accent;
}

void setPair(Window &w, QStringView foreground, QStringView background)
{
    // Foreground is set before background, so each pair goes through one intermediate pair on its
    // way.
    w.logic.updateForegroundColor(*ColorValue::fromHex(foreground), false);
    w.logic.updateBackgroundColor(*ColorValue::fromHex(background), false);
}

QString toastText()
{
    ToastView *toast = ToastWindowController::shared().window();
    // Empty when no toast window exists yet, so callers can check its text without a null check.
    return toast ? toast->text() : QString();
}

// What a drag from the widget carries: read as the drag runs (or, where the
// platform ends it at once, as it is left behind) and called off.
QString dragged(QWidget *source)
{
    QString carried;
    const auto read = [&] {
        // The empty check makes the read happen once: whichever of the timer or the direct call
        // finds the drag first records it and cancels.
        if (auto *drag = source->findChild<QDrag *>(); drag && carried.isEmpty()) {
            carried = drag->mimeData()->text();
            QDrag::cancel();
        }
    };
    const QPoint start(5, 5);
    // The move goes twice the start-drag distance, so it always crosses the threshold that starts
    // a drag.
    const QPoint end = start + QPoint(2 * QApplication::startDragDistance(), 0);
    QTest::mousePress(source, Qt::LeftButton, {}, start);
    // The zero timer fires from inside the drag's own event loop where the drag blocks, which is
    // the only point the QDrag child is still alive.
    QTimer::singleShot(0, source, read);
    // With the button held, which a test move does not say.
    QMouseEvent move(QEvent::MouseMove, end, source->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(source, &move);
    // Where the drag returned at once, the direct call reads what it left behind.
    read();
    QTest::mouseRelease(source, Qt::LeftButton, {}, end);
    return carried;
}

ApcaLine *apca(Window &w) { return w.window.contrastSection()->apcaLine(); }
NearestPassingRow *nearest(Window &w) { return w.window.contrastSection()->nearestPassingRow(); }

} // namespace

// The contrast science in the main window: the APCA line behind its setting,
// the nearest passing foregrounds while a pair fails AA, and the colour
// vision sheet.
class TestContrastViews : public QObject
{
    Q_OBJECT

private slots:
    void apcaLineFollowsItsSetting()
    {
        Window w;
        setPair(w, u"777777", u"FFFFFF");
        setPair(w, u"1E3A8A", u"FDE68A");
        w.window.show();
        const int detailsHeight = w.window.detailsSection()->height();
        QVERIFY(!apca(w)->isVisible());
        QCOMPARE(w.window.height(), MainWindow::heightWithContrast);

        w.settings.setShowAPCAContrast(true);
        QVERIFY(apca(w)->isVisible());
        // The window grows by the line; nothing below it gives up room.
        QVERIFY(w.window.height() >= MainWindow::heightWithContrast + apca(w)->sizeHint().height());
        // Layout settles after the resize, so the height is polled until it matches.
        QTRY_COMPARE(w.window.detailsSection()->height(), detailsHeight);
        QVERIFY(w.window.myPaletteSection()->geometry().bottom() < w.window.height());

        w.settings.setShowAPCAContrast(false);
        QVERIFY(!apca(w)->isVisible());
        QCOMPARE(w.window.height(), MainWindow::heightWithContrast);
        // Without the contrast checker the window is as small as before.
        w.settings.setShowAPCAContrast(true);
        w.settings.saveShowContrastChecker(false);
        // With the checker off, the APCA setting alone does not make the window taller.
        QCOMPARE(w.window.height(), MainWindow::heightWithoutContrast);
    }

    void apcaLineShowsTheSignedValueAndItsUse_data()
    {
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("level");
        QTest::addColumn<Ink>("ink");

        QTest::newRow("body text") << "1E3A8A"
                                   << "FDE68A"
                                   << "Lc 79.0"
                                   << "Body text" << Ink::green;
        // Light text on a dark background yields a negative Lc value, so the sign shows the
        // polarity.
        QTest::newRow("light on dark is negative") << "FFFFFF"
                                                   << "000000"
                                                   << "Lc -107.9"
                                                   << "Body text, preferred" << Ink::green;
        QTest::newRow("content text") << "777777"
                                      << "FFFFFF"
                                      << "Lc 71.1"
                                      << "Content text" << Ink::accent;
        QTest::newRow("spot text") << "BBBBBB"
                                   << "FFFFFF"
                                   << "Lc 36.7"
                                   << "Spot text" << Ink::red;
        QTest::newRow("negative, below 45") << "8B5CF6"
                                            << "1E293B"
                                            << "Lc -29.3"
                                            << "Non-text only" << Ink::red;
    }

    void apcaLineShowsTheSignedValueAndItsUse()
    {
        QFETCH(QString, foreground);
        QFETCH(QString, background);
        QFETCH(QString, value);
        QFETCH(QString, level);
        QFETCH(Ink, ink);

        Window w;
        w.settings.setShowAPCAContrast(true);
        setPair(w, foreground, background);
        QCOMPARE(apca(w)->valueText(), value);
        QCOMPARE(apca(w)->levelText(), level);
        QCOMPARE(inkOf(apca(w)->valueColor()), ink);
        const ThemeColors colors = ThemeColors::of(AppTheme::system);
        // An accent value is the theme's accent ink, made readable on the main background at the
        // text contrast level.
        if (ink == Ink::accent)
            QCOMPARE(apca(w)->valueColor(), readableInk(colors.accentInk, colors.mainBackground, textContrast));
        // Screen readers hear the value and its use as one name.
        QVERIFY(heardNames(w.window.contrastSection())
                    .contains(QStringLiteral("APCA ") + value + QStringLiteral(", ") + level));
    }

    // The longest value and use, and the chips' hex and "None", shown whole.
    void everyTextFits()
    {
        Window w;
        w.settings.setShowAPCAContrast(true);
        setPair(w, u"FFFFFF", u"000000");
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QCOMPARE(apca(w)->levelText(), QStringLiteral("Body text, preferred"));
        QStringList cut = cutTexts(&w.window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));

        setPair(w, u"FF0000", u"777777");
        cut = cutTexts(&w.window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        for (SuggestionChip *chip : {nearest(w)->aaChip(), nearest(w)->aaaChip()}) {
            const PaintedText face = chip->paintedText();
            // The chip must fit its painted text with 8 pixels to spare, so a wider font or longer
            // hex fails here.
            QVERIFY2(QFontMetrics(face.font).horizontalAdvance(face.text) + 8 <= chip->width(), qPrintable(face.text));
        }
    }

    void suggestionsWhileThePairFailsAA()
    {
        Window w;
        setPair(w, u"1E3A8A", u"FDE68A");
        w.window.show();
        const int detailsHeight = w.window.detailsSection()->height();
        QVERIFY(!nearest(w)->isVisible());

        // 4.48:1, just short of AA.
        setPair(w, u"777777", u"FFFFFF");
        QVERIFY(nearest(w)->isVisible());
        QCOMPARE(nearest(w)->aaChip()->hex(), QStringLiteral("#767676"));
        QCOMPARE(nearest(w)->aaaChip()->hex(), QStringLiteral("#595959"));
        QCOMPARE(heard(nearest(w)->aaChip()), QStringLiteral("Use #767676 for AA"));
        QCOMPARE(heard(nearest(w)->aaaChip()), QStringLiteral("Use #595959 for AAA"));
        QVERIFY(w.window.height() > MainWindow::heightWithContrast);
        QTRY_COMPARE(w.window.detailsSection()->height(), detailsHeight);
        QVERIFY(w.window.myPaletteSection()->geometry().bottom() < w.window.height());

        // Passing AA (if not AAA) takes them away again.
        setPair(w, u"767676", u"FFFFFF");
        QVERIFY(!nearest(w)->isVisible());
        QCOMPARE(w.window.height(), MainWindow::heightWithContrast);
    }

    void clickUsesTheSuggestionAsTheSheetsSaveWould()
    {
        Window clicked;
        Window saved;
        for (Window *w : {&clicked, &saved}) {
            // Both windows apply the complementary colour automatically, so its effect on the
            // background is compared too.
            w->settings.saveAutoApplyComplementary(true);
            w->settings.saveShowContrastChecker(true);
            setPair(*w, u"777777", u"FFFFFF");
            w->window.show();
        }
        QTest::mouseClick(nearest(clicked)->aaaChip(), Qt::LeftButton);
        saved.window.showColorInput(InputTarget::foreground(), QStringLiteral("595959"));
        saved.window.colorInputSheet()->saveButton()->click();

        QCOMPARE(clicked.logic.foregroundHex(), QStringLiteral("#595959"));
        QCOMPARE(clicked.logic.foregroundHex(), saved.logic.foregroundHex());
        QCOMPARE(clicked.logic.backgroundHex(), saved.logic.backgroundHex());
        // Equal histories show that the click records the change just as a save from the sheet
        // does.
        QCOMPARE(clicked.history.history(), saved.history.history());
        // The pair passes now: the suggestions are gone.
        QVERIFY(!nearest(clicked)->isVisible());
    }

    void dragCarriesAndRightClickCopiesTheHex()
    {
        Window w;
        setPair(w, u"777777", u"FFFFFF");
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        SuggestionChip *chip = nearest(w)->aaChip();

        QCOMPARE(dragged(chip), QStringLiteral("#767676"));
        // Dragging only carries the hex: the foreground stays as it was.
        QCOMPARE(w.logic.foregroundHex(), QStringLiteral("#777777"));

        QTest::mouseClick(chip, Qt::RightButton);
        // A right click copies the hex with its '#', and a toast repeats it.
        QCOMPARE(w.desktop.clipboard, QStringList{QStringLiteral("#767676")});
        QVERIFY2(toastText().contains(QStringLiteral("#767676")), qPrintable(toastText()));
        QCOMPARE(w.logic.foregroundHex(), QStringLiteral("#777777"));
    }

    void levelNoLightnessReachesIsNone()
    {
        Window w;
        // Red on mid grey: at most 4.69:1 whatever its lightness.
        setPair(w, u"FF0000", u"777777");
        w.window.show();
        SuggestionChip *aaa = nearest(w)->aaaChip();
        QVERIFY(nearest(w)->isVisible());
        QVERIFY(nearest(w)->aaChip()->color());
        // A null colour means no lightness reaches AAA; the chip then paints None.
        QVERIFY(!aaa->color());
        QCOMPARE(aaa->paintedText().text, QStringLiteral("None"));
        QCOMPARE(heard(aaa), QStringLiteral("None for AAA"));
        // The tooltip names the best ratio reachable, and accessibility reads it as the
        // description.
        QVERIFY2(aaa->toolTip().contains(QStringLiteral("4.69:1")), qPrintable(aaa->toolTip()));
        QCOMPARE(heard(aaa, QAccessible::Description), aaa->toolTip());

        // Neither click nor drag does anything on a None chip: foreground and clipboard stay
        // unchanged.
        QTest::mouseClick(aaa, Qt::LeftButton);
        QTest::mouseClick(aaa, Qt::RightButton);
        QCOMPARE(dragged(aaa), QString());
        QCOMPARE(w.logic.foregroundHex(), QStringLiteral("#FF0000"));
        QVERIFY(w.desktop.clipboard.isEmpty());
    }

    void colorVisionSheetShowsTheFourRatios()
    {
        Window w;
        setPair(w, u"1E3A8A", u"FDE68A");
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QToolButton *eye = w.window.contrastSection()->colorVisionButton();
        QCOMPARE(heard(eye), QStringLiteral("Color Vision"));
        QCOMPARE(eye->toolTip(), QStringLiteral("Color Vision"));

        QTest::mouseClick(eye, Qt::LeftButton);
        ColorVisionSheet *sheet = w.window.colorVisionSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Color Vision"));
        // One ratio per vision deficiency, in the order of allVisionDeficiencies.
        QCOMPARE(sheet->ratioTexts(), (QStringList{"7.23:1", "8.75:1", "7.17:1", "8.31:1"}));
        for (VisionDeficiency deficiency : allVisionDeficiencies) {
            QVERIFY(sheet->pill(deficiency)->isPass());
            QCOMPARE(heard(sheet->pill(deficiency)), visionDeficiencyName(deficiency) + QStringLiteral(" AA passes"));
            const auto [foreground, background] = sheet->sampleColors(deficiency);
            // The sample colours are exactly what simulateVision returns for each deficiency.
            QCOMPARE(foreground, simulateVision(*ColorValue::fromHex(u"1E3A8A"), deficiency));
            QCOMPARE(background, simulateVision(*ColorValue::fromHex(u"FDE68A"), deficiency));
        }
        for (const char *name : {"Protanopia", "Deuteranopia", "Tritanopia", "Achromatopsia", "no red cones",
                                 "no green cones", "no blue cones", "no color"})
            QVERIFY2(heardNames(sheet).contains(QString::fromUtf8(name)), name);

        // A pick while it is open shows at once.
        setPair(w, u"777777", u"FFFFFF");
        // Greys are unchanged by every simulation, so all four ratios equal the plain one.
        QCOMPARE(sheet->ratioTexts(), (QStringList{"4.48:1", "4.48:1", "4.48:1", "4.48:1"}));
        QVERIFY(!sheet->pill(VisionDeficiency::protanopia)->isPass());
    }

    void colorVisionSheetClosesWithEscapeOrAClickOutside()
    {
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.window.showColorVision();
        ColorVisionSheet *sheet = w.window.colorVisionSheet();
        QVERIFY(sheet);
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(!w.window.colorVisionSheet());

        w.window.showColorVision();
        QVERIFY(w.window.colorVisionSheet());
        // A click inside keeps it.
        QTest::mouseClick(sheet->pill(VisionDeficiency::tritanopia), Qt::LeftButton);
        QVERIFY(w.window.colorVisionSheet());
        // The click outside only closes it: the pin it lands on stays as it was.
        QTest::mouseClick(w.window.headerBar()->pinButton(), Qt::LeftButton);
        QVERIFY(!w.window.colorVisionSheet());
        QVERIFY(!w.settings.isAlwaysOnTop());
        QTest::mouseClick(w.window.headerBar()->pinButton(), Qt::LeftButton);
        QVERIFY(w.settings.isAlwaysOnTop());
    }
};

QTEST_MAIN(TestContrastViews)
#include "tst_contrastviews.moc"
