#include "common/LibraryState.h"

namespace {
template <typename Signal> void change(LibraryState* state, int& slot, int value, Signal signal) {
    if (slot == value) return;
    slot = value;
    emit(state->*signal)(value);
}
} // namespace

void LibraryState::setCatalogueCount(int count) {
    change(this, m_catalogueCount, count, &LibraryState::catalogueCountChanged);
}
void LibraryState::setLastRecordNo(int recordNo) {
    change(this, m_lastRecordNo, recordNo, &LibraryState::lastRecordNoChanged);
}
void LibraryState::setMemberCount(int count) {
    change(this, m_memberCount, count, &LibraryState::memberCountChanged);
}
void LibraryState::setLastRecordID(int recordId) {
    change(this, m_lastRecordID, recordId, &LibraryState::lastRecordIDChanged);
}
