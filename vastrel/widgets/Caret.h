#pragma once

namespace Engine
{

class Texture;

// The edit box's blinking caret: on for 1.25 s, off for 1.25 s, starting on after each Show.
class Caret
{
public:
    explicit Caret(Texture* texture) : CaretTexture(texture) {}

    void Update(float time);
    // Draws the caret image with its bottom-left corner at (x, 0), faded by Alpha.
    void Draw(int x);
    void Show() { Phase = 0.0f; }
    void Hide() { Phase = 0.5f; }

    float GetPhase() const { return Phase; }
    float GetAlpha() const { return Alpha; }

private:
    float Phase = 0.0f;
    float Alpha = 1.0f;
    Texture* CaretTexture = nullptr; // not owned
};

} // namespace Engine
