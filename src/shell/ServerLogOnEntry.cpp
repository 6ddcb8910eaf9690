#include "shell/ServerLogOnEntry.h"

#include "shell/ServerLogOn.h"

ServerLogOnEntry::ServerLogOnEntry(AppContext& app, QWidget* frame)
    : QPushButton("Ser&ver log-on", frame), m_app(app) {
    setObjectName("ServerLogOn");
    setToolTip("Set the user and password this desk logs on to the library server with");
    setAccessibleName("Server log-on");
    // Below the data source picture, centred on it.
    setGeometry(524, 196, 116, 26);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [this] { window().open(); });
}

ServerLogOnEntry::~ServerLogOnEntry() = default;

ServerLogOn& ServerLogOnEntry::window() {
    if (!m_window) m_window = std::make_unique<ServerLogOn>(m_app);
    return *m_window;
}
