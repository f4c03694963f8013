#pragma once
#include <memory>

namespace Vell {

// Glyph sizes the text generator lays out with. Tests use a fixed advance per
// UTF-16 code unit; the desktop front end supplies its font's real metrics so
// that drawn and measured text agree.
class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    virtual float Advance(char16_t unit, int fontSize) const = 0;
    // Distance between baselines at line spacing 1.
    virtual float LineHeight(int fontSize) const = 0;
};

// Every code unit advances advanceEm * fontSize; lines are lineEm * fontSize apart.
class FixedFontMetrics final : public IFontMetrics {
public:
    explicit FixedFontMetrics(float advanceEm = 1.0f, float lineEm = 1.0f)
        : advance_(advanceEm), line_(lineEm) {}
    float Advance(char16_t, int fontSize) const override { return advance_ * static_cast<float>(fontSize); }
    float LineHeight(int fontSize) const override { return line_ * static_cast<float>(fontSize); }

private:
    float advance_;
    float line_;
};

// The metrics texts use unless given their own.
class FontMetrics {
public:
    static const IFontMetrics& Default();
    static void SetDefault(std::shared_ptr<const IFontMetrics> metrics);
};

}  // namespace Vell
