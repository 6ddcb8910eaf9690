#pragma once

#include <QString>
#include <exception>

// The one error type of the system: a number the callers test, the source that raised it and a
// description for messages. Numbers follow the classic codes the windows expect (3709, 3021,
// 0x80040E2F, 513, 53 ...); the OLE DB ones are kept as their signed 32-bit values.
class AppError : public std::exception {
public:
    AppError(int number, QString description, QString source = QString())
        : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
          m_what(m_description.toUtf8()) {}

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QString m_source;
    QByteArray m_what;
};

// Error numbers that callers tell apart.
namespace ErrorCode {
constexpr int InvalidUseOfNull = 94; // a missing value read where a value is needed
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int SubscriptOutOfRange = 9;
constexpr int FolderNotDetected = 513; // SpecialFolderPath
constexpr int NoCurrentRow = 3021;     // BOF or EOF
constexpr int NotSupported = 3251;     // e.g. a write on a read-only recordset
constexpr int ObjectClosed = 3704;     // operation on a closed connection or recordset
constexpr int ConnectionClosed = 3709; // statement on a connection that is not open
constexpr int NoSuchTable = int(0x80040E37);
constexpr int IntegrityViolation = int(0x80040E2F);
constexpr int RowNotFound = int(0x80040E38); // the row to update or delete is gone
constexpr int SyntaxError = int(0x80040E14);
constexpr int TypeMismatch = int(0x80020005);
} // namespace ErrorCode
