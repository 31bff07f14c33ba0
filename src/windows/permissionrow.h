#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
struct ThemeColors;

// What picking needs of the desktop: a green check while it has it or a mark
// while it has not, its name, and what it is or what to install. No button:
// no Linux desktop grants screen reading from a settings page.
class PermissionRow : public QWidget
{
    Q_OBJECT

public:
    // How a window shows the row: the onboarding's asks with an orange
    // exclamation, the settings' with a red cross.
    struct Look {
        QString missingSymbol;
        QColor missingColor;
        qreal missingWash;
        int padding;
        qreal radius;

        static Look onboarding();
    };

    PermissionRow(const QString &title, const QString &description, const Look &look = Look::onboarding(),
                  QWidget *parent = nullptr);

    void setGranted(bool granted);
    bool isGranted() const { return m_granted; }
    void setDescription(const QString &description);
    QString title() const;
    QString description() const;
    void applyTheme(const ThemeColors &colors);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateBadge();

    Look m_look;
    bool m_granted = false;
    QLabel *m_badge;
    QLabel *m_title;
    QLabel *m_description;
};
