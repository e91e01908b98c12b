#pragma once

// Sets a guard flag (showing, loading, saving) for the scope and puts back
// what it held on every way out, a thrown error included, so a failed step
// never leaves a screen's change handling switched off.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag, bool value = true) : flag_(flag), was_(flag) { flag_ = value; }
    ~ScopedFlag() { flag_ = was_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool was_;
};
