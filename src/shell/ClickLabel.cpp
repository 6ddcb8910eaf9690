#include "shell/ClickLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {}

ClickLabel::~ClickLabel() = default;

void ClickLabel::setPicture(const QString& svgResource) {
    m_picture = svgResource;
    m_renderer = std::make_unique<QSvgRenderer>(svgResource);
    m_renderer->setAspectRatioMode(Qt::KeepAspectRatio);
    update();
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressed = true;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click) emit clicked();
}

void ClickLabel::paintEvent(QPaintEvent* event) {
    if (!m_renderer || !m_renderer->isValid()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&painter, QRectF(contentsRect()));
}
