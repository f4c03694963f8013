/*
 * Routes text copies through a replaceable IClipboard, so callers of systemCopyBuffer need not
 * know which one is installed.
 */
#pragma once
#include <memory>
#include <string>

namespace Vell {

// The system clipboard; in memory unless the front end installs its own.
class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

class MemoryClipboard final : public IClipboard {
public:
    std::string GetText() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

class Clipboard {
public:
    // Fetch it anew for each use: Install or an engine reset swaps the object and can destroy the
    // one referred to.
    static IClipboard& Current();
    static void Install(std::shared_ptr<IClipboard> clipboard);
    static std::string systemCopyBuffer() { return Current().GetText(); }
    static void systemCopyBuffer(const std::string& text) { Current().SetText(text); }
};

}  // namespace Vell
