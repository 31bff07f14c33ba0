#pragma once

#include <QWidget>

class QLabel;
struct ThemeColors;

// One feature of the onboarding's list: its symbol on a soft accent circle,
// its title and a line on what it does, on a rounded tile.
class FeatureCell : public QWidget
{
    Q_OBJECT

public:
    FeatureCell(const QString &icon, const QString &title, const QString &description, QWidget *parent = nullptr);

    void applyTheme(const ThemeColors &colors);
    QString title() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QLabel *m_symbol;
    QLabel *m_title;
    QLabel *m_description;
};
