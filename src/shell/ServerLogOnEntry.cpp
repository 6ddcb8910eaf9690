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
    // A quiet tag in the data source picture's teal: a desk's set-up step, not a daily task.
    setStyleSheet("QPushButton { background-color: rgb(236, 246, 245); color: rgb(15, 90, 95);"
                  " border: 1px solid rgb(15, 90, 95); border-radius: 12px; }"
                  "QPushButton:hover { background-color: rgb(214, 236, 234); }"
                  "QPushButton:focus { border: 2px solid rgb(15, 90, 95); }"
                  "QPushButton:pressed { background-color: rgb(196, 226, 223); }");
    connect(this, &QPushButton::clicked, this, [this] { window().open(); });
}

ServerLogOnEntry::~ServerLogOnEntry() = default;

ServerLogOn& ServerLogOnEntry::window() {
    if (!m_window) m_window = std::make_unique<ServerLogOn>(m_app);
    return *m_window;
}
