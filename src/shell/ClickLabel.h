#pragma once

#include <QLabel>
#include <memory>

class QSvgRenderer;

// A label that reports clicks, and optionally shows a vector picture drawn at the label's own
// size (sharp at any size and screen density).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);
    ~ClickLabel() override;

    void setPicture(const QString& svgResource);
    QString picture() const { return m_picture; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_picture;
    std::unique_ptr<QSvgRenderer> m_renderer;
    bool m_pressed = false;
};
