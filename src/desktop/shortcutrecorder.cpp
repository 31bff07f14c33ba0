/*
 * A button that records one global shortcut into the store under its name. A click, Space or Enter
 * starts recording, which takes focus and grabs the keyboard. The next non-modifier key cancels on
 * Escape, is refused with a prompt for a modifier when it cannot serve system-wide, or is saved to
 * the store. The × button, Delete and Backspace store no combination. The text follows the store's
 * combinationChanged signal, and losing focus stops recording.
 */
#include "shortcutrecorder.h"

#include "platform/shortcutstore.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

// Modifier, lock and unknown keys are ignored while recording, so that recording waits for the key
// the modifiers go with.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_unknown: return true;
    default: return false;
    }
}

} // namespace

ShortcutRecorder::ShortcutRecorder(ShortcutStore &store, const QString &name, QWidget *parent)
    : QWidget(parent), m_store(store), m_name(name), m_button(new QPushButton(this)), m_clear(new QToolButton(this))
{
    setFocusPolicy(Qt::StrongFocus);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setMinimumWidth(130);
    m_clear->setFocusPolicy(Qt::NoFocus);
    m_clear->setText(QStringLiteral("×"));
    m_clear->setToolTip(QStringLiteral("Clear Shortcut"));
    m_clear->setAccessibleName(QStringLiteral("Clear Shortcut"));
    m_clear->setAutoRaise(true);
    // Recorders line up whether or not they hold a combination.
    QSizePolicy keepPlace = m_clear->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_clear->setSizePolicy(keepPlace);

    auto *layout = new QHBoxLayout(this);
    // Room for the focus ring around the button.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(m_button);
    layout->addWidget(m_clear);

    connect(m_button, &QPushButton::clicked, this, [this] {
        if (m_recording)
            stopRecording();
        else
            startRecording();
    });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        stopRecording();
        m_store.setCombination(m_name, std::nullopt);
    });
    // Every name's change arrives here, but only this recorder's own name causes a refresh,
    // including changes made elsewhere.
    connect(&m_store, &ShortcutStore::combinationChanged, this, [this](const QString &changed) {
        if (changed == m_name)
            refresh();
    });
    refresh();
}

void ShortcutRecorder::startRecording()
{
    m_recording = true;
    m_refused = false;
    setFocus(Qt::OtherFocusReason);
    // The grab sends every key event to this widget until releaseKeyboard in stopRecording.
    grabKeyboard();
    refresh();
}

void ShortcutRecorder::stopRecording()
{
    // Guarded so that the × button and focus loss can call it while idle without releasing a grab
    // that was never made.
    if (!m_recording)
        return;
    m_recording = false;
    releaseKeyboard();
    refresh();
}

void ShortcutRecorder::refresh()
{
    const QString current = m_store.displayText(m_name);
    // While recording, the button shows a prompt that asks for a modifier after a refused key. The
    // × button depends only on whether a combination is stored, recording or not.
    if (m_recording)
        m_button->setText(m_refused ? QStringLiteral("Add Ctrl, Alt or Super") : QStringLiteral("Type Shortcut…"));
    else
        m_button->setText(current.isEmpty() ? QStringLiteral("Record Shortcut") : current);
    m_clear->setVisible(!current.isEmpty());
}

bool ShortcutRecorder::event(QEvent *event)
{
    // While recording every key is a candidate, including those the
    // application's own shortcuts would take.
    if (m_recording && event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ShortcutRecorder::keyPressEvent(QKeyEvent *event)
{
    if (!m_recording) {
        switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter: startRecording(); return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace: m_store.setCombination(m_name, std::nullopt); return;
        default: QWidget::keyPressEvent(event); return;
        }
    }
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (isModifierKey(key))
        return;
    // Escape alone, or from the keypad, cancels; Escape with any other modifier is checked as a
    // combination instead.
    if (key == Qt::Key_Escape && !(modifiers & ~Qt::KeypadModifier)) {
        stopRecording();
        return;
    }
    const auto combination = KeyCombination::fromQt(key, modifiers);
    // A refused key leaves recording on so the user can try again; only the prompt changes.
    if (!combination || !combination->isUsableSystemWide()) {
        m_refused = true;
        refresh();
        return;
    }
    // The grab is released before the store changes, so the refresh from combinationChanged shows
    // the stored text.
    stopRecording();
    m_store.setCombination(m_name, combination);
}

void ShortcutRecorder::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void ShortcutRecorder::focusOutEvent(QFocusEvent *event)
{
    // Focus leaving, as when another window comes forward, ends recording and releases the grab.
    stopRecording();
    update();
    QWidget::focusOutEvent(event);
}

void ShortcutRecorder::paintEvent(QPaintEvent *)
{
    // The button takes no focus, so the widget draws its own ring just outside it. None is drawn
    // while recording, when the prompt already shows the state.
    if (!hasFocus() || m_recording)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(m_button->geometry()).adjusted(-1, -1, 1, 1), 5, 5);
}
