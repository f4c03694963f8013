#pragma once

namespace App::Runtime::Protocol {

// While it lives, text decoded on this thread is kept as sent, whatever its
// bytes, instead of being refused when it is not UTF-8. A reply never fails
// for what its text holds; a request's text must still be UTF-8.
class KeepTextAsSent {
public:
    explicit KeepTextAsSent(bool on = true);
    ~KeepTextAsSent();
    KeepTextAsSent(const KeepTextAsSent&) = delete;
    KeepTextAsSent& operator=(const KeepTextAsSent&) = delete;

    // Whether text is kept as sent on this thread now.
    static bool Active();

private:
    bool was_;
};

}  // namespace App::Runtime::Protocol
