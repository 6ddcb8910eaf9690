#pragma once

#include <QPushButton>
#include <memory>

class AppContext;
class ServerLogOn;

// The main window's "Server log-on" entry, beside the data source picture: opens the server
// log-on window, which it owns.
class ServerLogOnEntry : public QPushButton {
    Q_OBJECT
public:
    ServerLogOnEntry(AppContext& app, QWidget* frame);
    ~ServerLogOnEntry() override;

    ServerLogOn& window();

private:
    AppContext& m_app;
    std::unique_ptr<ServerLogOn> m_window;
};
