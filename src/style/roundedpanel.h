#pragma once

#include <QColor>
#include <QWidget>

class QVBoxLayout;
struct ThemeColors;

// A rounded area behind a group of controls: a fill, an optional outline and
// an optional soft shadow under it. Its layout holds the controls, padded
// inside the shape.
class RoundedPanel : public QWidget
{
    Q_OBJECT

public:
    struct Look {
        QColor fill;
        QColor border;
        qreal radius = 12;
        bool shadow = false;
    };

    // A box set apart from the page by a faint section fill and outline
    // (the settings' account and cloud boxes, a saved palette).
    static Look outlinedBox(const ThemeColors &colors);

    explicit RoundedPanel(int padding, QWidget *parent = nullptr);

    QVBoxLayout *content() const { return m_content; }
    void setLook(const Look &look);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF shape() const;

    QVBoxLayout *m_content;
    Look m_look;
};
