#include "shell/ClickLabel.h"

#include <QAccessibleWidget>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <mutex>

namespace {

// What assistive technology sees of a click label: a button, named by its accessible name, its
// tool tip or its text, when something listens to its clicks; a picture or a text otherwise.
class ClickLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickLabelAccessible(ClickLabel* label)
        : QAccessibleWidget(label, QAccessible::Graphic) {}

    // Asked each time: the interface may be made before the label's clicks are connected.
    QAccessible::Role role() const override {
        auto* label = static_cast<ClickLabel*>(widget());
        if (actsAsButton(label)) return QAccessible::Button;
        return label->picture().isEmpty() ? QAccessible::StaticText : QAccessible::Graphic;
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        const auto* label = static_cast<const ClickLabel*>(widget());
        if (!label->accessibleName().isEmpty()) return label->accessibleName();
        if (!label->text().isEmpty()) return label->text();
        return label->toolTip();
    }
    QStringList actionNames() const override {
        return actsAsButton(static_cast<ClickLabel*>(widget())) ? QStringList{pressAction()}
                                                                : QStringList{};
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) emit static_cast<ClickLabel*>(widget())->clicked();
    }

    static bool actsAsButton(ClickLabel* label) {
        static const QMetaMethod clicked = QMetaMethod::fromSignal(&ClickLabel::clicked);
        return label->isSignalConnected(clicked);
    }
};

QAccessibleInterface* clickLabelFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("ClickLabel") && object && object->isWidgetType())
        return new ClickLabelAccessible(static_cast<ClickLabel*>(object));
    return nullptr;
}

} // namespace

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    // The main window's labels show numbers read from the usage log and the clock as they are.
    setTextFormat(Qt::PlainText);
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(clickLabelFactory); });
}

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
