/*
 * Blinks a caret by running a phase from 0 to 1 and drawing only in its first half: 0.3 shows it,
 * 0.7 hides it.
 */
#include "Caret.h"

#include "frame/ColorScope.h"
#include "frame/OpenGLClass.h"
#include "resources/Texture.h"

namespace Engine
{

void Caret::Update(float time)
{
    Phase += time * 0.4f;
    if (Phase > 1.0f)
        Phase -= 1.0f;
    Alpha = Phase < 0.5f ? 1.0f : 0.0f;
}

void Caret::Draw(int x)
{
    if (Alpha == 0.0f || CaretTexture == nullptr)
        return;
    const ColorScope fade(Alpha);
    CaretTexture->Bind();
    CaretTexture->Draw(x, 0);
}

} // namespace Engine
