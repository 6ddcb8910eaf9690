#include "catalogue/EntryAppend.h"

#include "common/AppError.h"
#include "common/ErrorMessage.h"
#include "common/VbFormat.h"
#include "db/IdRule.h"

namespace entryappend {

FailureMessage failureMessage(const QString& documentIdText, const AppError& error) {
    // Said before the serial number, which a control character in front of it would hide.
    if (error.number() == ControlCharacterInId)
        return {db::idrule::controlCharacterMessage(), MsgIcon::Exclamation};
    // Said before the serial number too: a Reset proposes the next free number and a fresh
    // Document ID with it.
    if (error.number() == DatabaseIdInUse)
        return {"Another desk has just used this Database ID. Record not Saved.\r\n"
                "Press 'Reset' for the next number.",
                MsgIcon::Exclamation};
    if (vb::Val(documentIdText) == 0)
        return {"The Library Document must have a Serial number.", MsgIcon::Exclamation};
    if (error.number() == ErrorCode::TypeMismatch)
        return {"Check Recorded Date. Must be in the stated format.", MsgIcon::Exclamation};
    if (error.number() == ErrorCode::IntegrityViolation)
        return {
            "Check Document ID. Must be a unique value.\r\nPressing 'Reset' may give some help.",
            MsgIcon::Exclamation};
    return {"Fatal Error (" + QString::number(error.number()) + "), Record not Saved\r\n" +
                errormessage::shortDetail(error.description()),
            MsgIcon::Critical};
}

} // namespace entryappend
