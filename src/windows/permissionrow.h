#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QPushButton;
struct ThemeColors;

// One permission the app needs: a green check or a mark of the missing
// permission, the permission's name and use, and while it is missing a
// button that leads to where it is granted, where there is such a place.
class PermissionRow : public QWidget
{
    Q_OBJECT

public:
    // How a window shows the row: the onboarding's asks with an orange
    // exclamation, the settings' with a red cross.
    struct Look {
        // Empty: no button.
        QString buttonText;
        QString missingSymbol;
        QColor missingColor;
        qreal missingWash;
        int padding;
        qreal radius;
        qreal buttonWash;
        bool buttonOutlined;

        static Look onboarding();
    };

    PermissionRow(const QString &title, const QString &description, const Look &look = Look::onboarding(),
                  QWidget *parent = nullptr);

    void setGranted(bool granted);
    bool isGranted() const { return m_granted; }
    void setDescription(const QString &description);
    QString title() const;
    QString description() const;
    // Nothing where the look has no button.
    QPushButton *enableButton() const { return m_enable; }
    // `ground` is what the row is drawn on, for its button's words to read.
    void applyTheme(const ThemeColors &colors, const QColor &ground);

signals:
    void enableRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateBadge();

    Look m_look;
    bool m_granted = false;
    QLabel *m_badge;
    QLabel *m_title;
    QLabel *m_description;
    QPushButton *m_enable;
};
