#include "common/MakerPanel.h"

#include "common/ShellService.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QVBoxLayout>

// The pictures live in a static library: their resource is registered by hand.
static void registerCommonPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(common);
        return true;
    }();
    Q_UNUSED(registered);
}

const char* const MakerPanel::WebPage = "https://tarvonix.example/quirelle";

QPixmap MakerPanel::logoPixmap(int side) {
    registerCommonPictures();
    QSvgRenderer renderer(QStringLiteral(":/common/logo.svg"));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}

MakerPanel::MakerPanel(ShellService& shell, QWidget* parent) : QFrame(parent), m_shell(shell) {
    setObjectName(QStringLiteral("MakerPanel"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);

    m_logoFrame = new QFrame(this);
    m_logoFrame->setObjectName(QStringLiteral("MakerLogoFrame"));
    m_logo = new QLabel(m_logoFrame);
    m_logo->setObjectName(QStringLiteral("MakerLogo"));
    m_logo->setPixmap(logoPixmap(64));
    m_logo->setFixedSize(64, 64);
    m_logo->setCursor(Qt::PointingHandCursor);
    m_logo->setToolTip(QStringLiteral("About Quirelle"));
    m_logo->installEventFilter(this);
    auto* logoLayout = new QVBoxLayout(m_logoFrame);
    logoLayout->setContentsMargins(4, 4, 4, 4);
    logoLayout->addWidget(m_logo, 0, Qt::AlignCenter);

    auto* maker = new QLabel(QStringLiteral("Tarvonix Software"), this);
    maker->setObjectName(QStringLiteral("MakerName"));
    QFont makerFont = maker->font();
    makerFont.setBold(true);
    makerFont.setPointSizeF(makerFont.pointSizeF() * 1.25);
    maker->setFont(makerFont);
    maker->setStyleSheet(QStringLiteral("color: #0b4a5c;"));

    auto* product = new QLabel(
        QStringLiteral("Quirelle %1: catalogue, members, issues and returns for the small library")
            .arg(QStringLiteral(QUIRELLE_VERSION)),
        this);
    product->setObjectName(QStringLiteral("MakerProduct"));
    product->setWordWrap(true);

    auto* contact = new QLabel(
        QStringLiteral("Support: support@tarvonix.example   Phone: +44 20 7946 0321"), this);
    contact->setObjectName(QStringLiteral("MakerContact"));
    contact->setWordWrap(true);
    contact->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_link = new QLabel(this);
    m_link->setObjectName(QStringLiteral("MakerLink"));
    m_link->setTextFormat(Qt::RichText);
    m_link->setText(QStringLiteral("<a href=\"%1\" style=\"color:#1d7a8c;\">%1</a>")
                        .arg(QString::fromLatin1(WebPage)));
    m_link->setOpenExternalLinks(false);
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setToolTip(QStringLiteral("Open the maker's web page"));
    connect(m_link, &QLabel::linkActivated, this, [this] { openWebPage(); });

    // The maker's lines read as written; only the link is markup, of its own making.
    for (QLabel* line : {maker, product, contact})
        line->setTextFormat(Qt::PlainText);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(maker);
    texts->addWidget(product);
    texts->addWidget(contact);
    texts->addWidget(m_link);
    texts->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_logoFrame, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
}

void MakerPanel::openWebPage() {
    m_shell.ShellOpen(QStringLiteral("open"), QString::fromLatin1(WebPage), QString(), QString());
}

bool MakerPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_logo && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            m_logo->rect().contains(mouse->position().toPoint())) {
            emit logoClicked();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
