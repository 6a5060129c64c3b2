/*
 * Keeps typed keys in a ring of 16 slots: Push writes at the tail and Pop reads at the head. Equal
 * indexes mean empty, so one slot stays unused.
 */
#include "pc/keyboard_buffer.h"

namespace mkv::pc {

std::string KeyText(KeyWord key) {
    // E0h in the character byte also marks an extended key, so it takes the two-character form.
    if (key.ascii != 0 && key.ascii != 0xE0)
        return std::string(1, static_cast<char>(key.ascii));
    return std::string{'\0', static_cast<char>(key.scan)};
}

void KeyboardBuffer::Push(KeyWord key) {
    const std::size_t next = (tail_ + 1) % kSlots;
    if (next == head_)
        return;
    slots_[tail_] = key;
    tail_ = next;
}

std::optional<KeyWord> KeyboardBuffer::Pop() {
    if (Empty())
        return std::nullopt;
    const KeyWord key = slots_[head_];
    head_ = (head_ + 1) % kSlots;
    return key;
}

}  // namespace mkv::pc
