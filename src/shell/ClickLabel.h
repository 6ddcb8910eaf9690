#pragma once

#include <QLabel>
#include <memory>

class QSvgRenderer;

// A label that reports clicks, and optionally shows a vector picture drawn at the label's own
// size (sharp at any size and screen density). Assistive technology sees one that something
// listens to as a button named by its accessible name, tool tip or text.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);
    ~ClickLabel() override;

    void setPicture(const QString& svgResource);
    QString picture() const { return m_picture; }
    using QObject::isSignalConnected; // assistive technology asks whether clicks are heard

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
